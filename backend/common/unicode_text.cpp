#include "common/unicode_text.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "common/utf8.hpp"

namespace korvanta {
namespace {

utf8proc_int32_t u(char32_t cp) { return static_cast<utf8proc_int32_t>(cp); }

bool is_cased(char32_t cp) {
  auto cat = utf8proc_category(u(cp));
  return cat == UTF8PROC_CATEGORY_LU || cat == UTF8PROC_CATEGORY_LL || cat == UTF8PROC_CATEGORY_LT ||
         utf8proc_islower(u(cp)) || utf8proc_isupper(u(cp));
}

bool is_case_ignorable(char32_t cp) {
  switch (cp) {
    case 0x27: case 0x2E: case 0x3A: case 0x5E: case 0x60: case 0xA8: case 0xAD: case 0xAF: case 0xB4:
    case 0xB7: case 0xB8: case 0x2018: case 0x2019: case 0x2024: case 0x2027: case 0xFE13: case 0xFE52:
    case 0xFE55: case 0xFF07: case 0xFF0E: case 0xFF1A:
      return true;
    default:
      break;
  }
  auto cat = utf8proc_category(u(cp));
  return cat == UTF8PROC_CATEGORY_MN || cat == UTF8PROC_CATEGORY_ME || cat == UTF8PROC_CATEGORY_CF ||
         cat == UTF8PROC_CATEGORY_LM || cat == UTF8PROC_CATEGORY_SK;
}

// Whether, skipping case-ignorable characters from `from` in direction `step`, a cased one comes.
bool cased_beyond(const std::u32string& cps, std::ptrdiff_t from, std::ptrdiff_t step) {
  for (std::ptrdiff_t i = from; i >= 0 && i < static_cast<std::ptrdiff_t>(cps.size()); i += step) {
    if (is_case_ignorable(cps[i])) continue;
    return is_cased(cps[i]);
  }
  return false;
}

}  // namespace

std::u32string code_points(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) out.push_back(next_code_point(text, pos).value_or(U'\uFFFD'));
  return out;
}

std::string nfc(std::string_view text) {
  std::string valid = utf8_lossy(text);
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> out(
      utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(valid.c_str())), &std::free);
  if (!out) return valid;  // utf8proc refuses only invalid input, which utf8_lossy has replaced
  return std::string(reinterpret_cast<const char*>(out.get()));
}

std::string full_lowercase(std::string_view text) {
  std::u32string cps = code_points(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < cps.size(); ++i) {
    char32_t cp = cps[i];
    if (cp == 0x130) {
      out += 'i';
      append_utf8(out, 0x307);
    } else if (cp == 0x3A3) {
      auto at = static_cast<std::ptrdiff_t>(i);
      bool word_final = cased_beyond(cps, at - 1, -1) && !cased_beyond(cps, at + 1, 1);
      append_utf8(out, word_final ? 0x3C2 : 0x3C3);
    } else {
      append_utf8(out, static_cast<char32_t>(utf8proc_tolower(u(cp))));
    }
  }
  return out;
}

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (char32_t cp : code_points(text)) width += static_cast<std::size_t>(std::max(0, utf8proc_charwidth(u(cp))));
  return width;
}

bool is_unicode_white_space(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

std::string_view trim_unicode_white_space(std::string_view text) {
  std::size_t begin = 0, end = 0, pos = 0;
  bool seen = false;
  while (pos < text.size()) {
    std::size_t start = pos;
    auto cp = next_code_point(text, pos);
    if (cp && is_unicode_white_space(*cp)) continue;
    if (!seen) begin = start, seen = true;
    end = pos;
  }
  return seen ? text.substr(begin, end - begin) : std::string_view();
}

bool is_control_character(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace korvanta
