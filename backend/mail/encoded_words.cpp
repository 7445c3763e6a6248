/*
 * Walks a header text from left to right, replaces the encoded words it can decode and copies the
 * rest through. The main loop looks for "=?", and read_word cuts out the charset, the encoding
 * letter and the payload, undoes B or Q to raw bytes and turns those into UTF-8 by charset. A
 * failure at any of these stages comes back as an empty optional, and the loop then keeps the
 * original characters.
 */
#include "mail/encoded_words.hpp"

#include <optional>

#include "common/ascii.hpp"
#include "common/base64.hpp"
#include "common/hex.hpp"
#include "common/utf8.hpp"

namespace korvanta {

namespace {

struct EncodedWord {
  std::string text;
  std::size_t end;  // just after "?="
};

std::optional<std::string> decode_q(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '_') {
      out += ' ';
    } else if (s[i] == '=') {
      // An escape needs two characters after the "=": "=41" gives 4 * 16 + 1 = 65, "A", while a
      // text ending in "=4" fails the whole word.
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = hex_digit_value(s[i + 1]), lo = hex_digit_value(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string_view trim_ascii_space(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<std::string> bytes_to_text(std::string_view charset, const std::string& bytes) {
  // A language suffix after "*" is cut off, so "utf-8*en" is looked up as "utf-8".
  std::string cs = ascii_lowercase(charset.substr(0, charset.find('*')));
  if (cs == "utf-8" || cs == "utf8" || cs == "us-ascii") return utf8_lossy(bytes);
  if (cs == "latin1" || cs == "iso-8859-1" || cs == "iso-8859-15" || cs == "windows-1252") {
    std::string out;
    for (unsigned char b : bytes) append_utf8(out, b);
    return out;
  }
  return std::nullopt;
}

// The encoded word that starts at `at` ("=?"), if it is one.
std::optional<EncodedWord> read_word(std::string_view text, std::size_t at) {
  std::size_t q1 = text.find('?', at + 2);
  if (q1 == std::string_view::npos) return std::nullopt;
  std::size_t q2 = text.find('?', q1 + 1);
  // The encoding must be exactly one character between its question marks.
  if (q2 == std::string_view::npos || q2 != q1 + 2) return std::nullopt;
  // The search starts after the third "?", or a Q payload beginning with "=" would end the word at
  // once: in "=?utf-8?Q?=41?=" that "?" and the "=" of "=41" also read "?=".
  std::size_t end = text.find("?=", q2 + 1);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view charset = text.substr(at + 2, q1 - at - 2);
  char encoding = text[q1 + 1];
  std::string_view payload = text.substr(q2 + 1, end - q2 - 1);
  std::optional<std::string> bytes;
  if (encoding == 'B' || encoding == 'b')
    bytes = base64_decode(trim_ascii_space(payload));
  else if (encoding == 'Q' || encoding == 'q')
    bytes = decode_q(payload);
  else
    return std::nullopt;
  if (!bytes) return std::nullopt;
  auto decoded = bytes_to_text(charset, *bytes);
  if (!decoded) return std::nullopt;
  return EncodedWord{std::move(*decoded), end + 2};
}
}  // namespace

std::string decode_encoded_words(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  bool after_word = false;
  for (;;) {
    std::size_t at = text.find("=?", pos);
    if (at == std::string_view::npos) {
      out.append(text.substr(pos));
      return out;
    }
    std::string_view between = text.substr(pos, at - pos);
    if (auto word = read_word(text, at)) {
      // Only blank text directly between two decoded words is dropped; blanks before the first
      // word or after an undecoded one stay.
      if (!(after_word && trim_ascii_space(between).empty())) out.append(between);
      out += word->text;
      pos = word->end;
      after_word = true;
    } else {
      // Copies up to and including this "=?" and goes on right behind it, so the loop always
      // advances and a valid word further on is still found.
      out.append(text.substr(pos, at + 2 - pos));
      pos = at + 2;
      after_word = false;
    }
  }
}

}  // namespace korvanta
