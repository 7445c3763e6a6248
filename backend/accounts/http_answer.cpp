/*
 * Extracts the body from a complete HTTP answer held in memory. The head is cut off at the first
 * empty line and searched for the chunked encoding; the rest is decoded if needed and then made
 * valid UTF-8. The status line is not evaluated, so an error answer gives its body too.
 */
#include "accounts/http_answer.hpp"

#include <cstdint>
#include <optional>

#include "common/ascii.hpp"
#include "common/hex.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// A chunk-size line: hexadecimal digits with one optional "+", within 64 bits.
std::optional<std::uint64_t> chunk_size(std::string_view line) {
  if (!line.empty() && line.front() == '+') line.remove_prefix(1);
  if (line.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : line) {
    int digit = hex_digit_value(c);
    // Tested before the shift, which would otherwise lose the top four bits. "1a" gives 1, then 1
    // * 16 + 10 = 26.
    if (digit < 0 || value > (UINT64_MAX >> 4)) return std::nullopt;
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  return value;
}

// Chunked decoding that stops at the zero chunk or at the first piece it cannot read, keeping
// what it gathered so far.
std::string decode_chunked(std::string_view raw) {
  std::string out;
  for (;;) {
    auto line_end = raw.find("\r\n");
    if (line_end == std::string_view::npos) break;
    // Stays one statement because the trimmed view may point into a temporary text, which lives
    // only until the end of this expression.
    auto size = chunk_size(trimmed(utf8_lossy(raw.substr(0, line_end))));
    if (!size || *size == 0) break;
    raw.remove_prefix(line_end + 2);
    // The answer ended inside a chunk: with a size of 10 and 4 bytes left, those 4 are kept.
    if (raw.size() < *size) {
      out.append(raw);
      break;
    }
    out.append(raw.substr(0, *size));
    raw.remove_prefix(*size);
    if (raw.starts_with("\r\n")) raw.remove_prefix(2);
  }
  return out;
}

}  // namespace

Expected<std::string> http_answer_body(std::string_view answer) {
  auto head_end = answer.find("\r\n\r\n");
  if (head_end == std::string_view::npos) return Failure(FailureKind::Other, "Invalid HTTP response");
  // Lowercased because header names and the encoding's name may come in any case; the body keeps
  // its own.
  std::string head = ascii_lowercase(utf8_lossy(answer.substr(0, head_end)));
  std::string_view raw = answer.substr(head_end + 4);
  // Decoding comes before the UTF-8 repair: chunk sizes count raw bytes, and a character may be
  // split between two chunks.
  if (head.find("transfer-encoding: chunked") != std::string::npos) return utf8_lossy(decode_chunked(raw));
  return utf8_lossy(raw);
}

}  // namespace korvanta
