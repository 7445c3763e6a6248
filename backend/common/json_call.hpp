#pragma once
// The JSON text of a call from outside the back end (a page's command, a driver line) and of the
// answers that go back. A call nested deeper than the limit is refused before it is parsed, so no
// input can make a copy or a destructor recurse without bound.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace korvanta {

inline constexpr std::size_t kCallNestingLimit = 128;

// "arguments nested deeper than 128 levels".
std::string call_nesting_text();

// Whether arrays and objects in the text nest deeper than `limit`; text inside strings does not
// count. The text need not be valid JSON.
bool nests_deeper_than(std::string_view text, std::size_t limit);

// The value of a call's JSON text, or the text that refuses it: too deep (`call_nesting_text`) or
// no JSON ("invalid call").
struct CallText {
  Json value;
  std::optional<std::string> refusal;
};
CallText parse_call_text(std::string_view text);

// The JSON text of a value; invalid UTF-8 in its strings is replaced, so writing never fails.
std::string json_text(const Json& value);

}  // namespace korvanta
