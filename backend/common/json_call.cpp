/*
 * Checks a call's nesting with a flat scan before parsing, and returns refusals as text, not
 * exceptions.
 */
#include "common/json_call.hpp"

#include <fmt/format.h>

namespace korvanta {

std::string call_nesting_text() { return fmt::format("arguments nested deeper than {} levels", kCallNestingLimit); }

bool nests_deeper_than(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      // Steps over the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With limit 128, the 129th open bracket returns at once.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Never goes below zero, where the unsigned count would wrap.
      --depth;
    }
  }
  return false;
}

CallText parse_call_text(std::string_view text) {
  if (nests_deeper_than(text, kCallNestingLimit)) return {Json(), call_nesting_text()};
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return {Json(), "invalid call"};
  return {std::move(value), std::nullopt};
}

std::string json_text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace korvanta
