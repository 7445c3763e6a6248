#include "common/modified_utf7.hpp"

#include <cstdint>
#include <optional>

#include "common/base64.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

char32_t unit_at(std::string_view bytes, std::size_t i) {
  return (char32_t(static_cast<unsigned char>(bytes[2 * i])) << 8) | static_cast<unsigned char>(bytes[2 * i + 1]);
}

std::optional<std::string> utf16be_to_utf8(std::string_view bytes) {
  std::string out;
  std::size_t units = bytes.size() / 2;  // an odd final byte is dropped
  for (std::size_t i = 0; i < units; ++i) {
    char32_t u = unit_at(bytes, i);
    if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= units) return std::nullopt;
      char32_t low = unit_at(bytes, i + 1);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    }
    append_utf8(out, u);
  }
  return out;
}

std::optional<std::string> decode_run(std::string_view run) {
  std::string b64(run);
  for (char& c : b64)
    if (c == ',') c = '/';
  if (b64.size() % 4 == 2) b64 += "==";
  if (b64.size() % 4 == 3) b64 += "=";
  auto bytes = base64_decode(b64);
  if (!bytes) return std::nullopt;
  return utf16be_to_utf8(*bytes);
}

void append_utf16be(std::string& out, char32_t u) {
  auto unit = [&](char32_t v) {
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v & 0xFF);
  };
  if (u < 0x10000) return unit(u);
  u -= 0x10000;
  unit(0xD800 + (u >> 10));
  unit(0xDC00 + (u & 0x3FF));
}

bool printable_ascii(char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

std::string encode_modified_utf7(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (printable_ascii(utf8[i])) {
      out += utf8[i] == '&' ? "&-" : std::string(1, utf8[i]);
      ++i;
      continue;
    }
    std::string units;
    while (i < utf8.size() && !printable_ascii(utf8[i])) append_utf16be(units, next_code_point(utf8, i).value_or(0xFFFD));
    std::string run = base64_encode_unpadded(units);
    for (char& c : run)
      if (c == '/') c = ',';
    out += "&" + run + "-";
  }
  return out;
}

std::string decode_modified_utf7(std::string_view name) {
  std::string out;
  std::size_t i = 0;
  while (i < name.size()) {
    if (name[i] != '&') {
      out += name[i++];
      continue;
    }
    std::size_t end = name.find('-', i + 1);
    std::string_view run = name.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
    i = end == std::string_view::npos ? name.size() : end + 1;
    if (run.empty()) {
      out += '&';
      continue;
    }
    if (auto text = decode_run(run))
      out += *text;
    else
      out.append("&").append(run).append("-");
  }
  return out;
}

}  // namespace korvanta
