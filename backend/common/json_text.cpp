/*
 * Quotes text for JSON, copying it unchanged when nothing needs escaping and its UTF-8 is valid,
 * and leaving the rest to the JSON library's writer.
 */
#include "common/json_text.hpp"

#include <cstdint>
#include <cstring>

#include "common/json.hpp"
#include "common/utf8.hpp"

namespace korvanta {

std::string json_quote(std::string_view text) {
  std::string out;
  append_json_quoted(out, text);
  return out;
}

void append_json_quoted(std::string& out, std::string_view text) {
  bool plain = true;
  for (char c : text)
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) plain = false;
  if (!plain || !valid_utf8_text(text)) {
    out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

bool valid_utf8_text(std::string_view text) {
  // ASCII, the common case, is looked at eight bytes at a time.
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (std::uint64_t word = 0; i + sizeof word <= text.size(); i += sizeof word) {
    std::memcpy(&word, text.data() + i, sizeof word);
    // One high bit sends the whole text, not just the rest, to the full check.
    if (word & kHighBits) return is_valid_utf8(text);
  }
  // Takes the last zero to seven bytes; a text of 13 bytes leaves five here.
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return is_valid_utf8(text);
  return true;
}

}  // namespace korvanta
