#include "common/json_text.hpp"

#include "common/json.hpp"
#include "common/utf8.hpp"

namespace korvanta {

std::string json_quote(std::string_view text) {
  bool plain = true;
  for (char c : text)
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) plain = false;
  if (plain && valid_utf8_text(text)) return "\"" + std::string(text) + "\"";
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool valid_utf8_text(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return is_valid_utf8(text);
  return true;
}

}  // namespace korvanta
