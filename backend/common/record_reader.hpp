#pragma once
// Readers of JSON records as the pages send them. Every reader throws std::invalid_argument with
// the record reader's message: "invalid type: string \"993\", expected u16", "missing field
// `dryRun`", "unknown variant `zip`, expected one of `eml`, `mbox`", "invalid value: integer `-1`,
// expected u32". Keys a record does not know are skipped.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json.hpp"

namespace korvanta {

// How the readers name a JSON value they did not expect: "null", "boolean `true`", "integer `5`",
// "floating point `1.5`", "string \"x\"", "map", "sequence".
std::string json_value_text(const Json& value);

// "invalid type: {value}, expected {expected}".
[[noreturn]] void invalid_type(const Json& value, std::string_view expected);

std::string read_text(const Json& value);
// A text that names a file or folder: one that holds a NUL is refused.
std::string read_path(const Json& value);
bool read_bool(const Json& value);
std::vector<std::string> read_text_list(const Json& value);
std::uint32_t read_u32(const Json& value);
// A non-negative integer: a negative one, a fraction or an exponent is refused.
std::uint64_t read_u64(const Json& value);
// Null gives none; another value is read as its type.
std::optional<std::string> read_optional_text(const Json& value);
std::optional<bool> read_optional_bool(const Json& value);
std::optional<std::uint32_t> read_optional_u32(const Json& value);

// Reads an object member by member: each known key through its field reader; unknown keys are
// skipped; then every required key that did not come fails, in the record's order.
using FieldReaders = std::vector<std::pair<const char*, std::function<void(const Json&)>>>;
void read_record(const Json& value, std::string_view record, const FieldReaders& fields,
                 const std::vector<const char*>& required);

// "unknown variant `{text}`, expected one of `a`, `b`".
[[noreturn]] void unknown_variant(std::string_view text, const std::vector<std::string_view>& words);

// A word out of a fixed list, as the page spells it.
template <class T, std::size_t N>
T read_variant(const Json& value, const std::array<std::pair<const char*, T>, N>& words) {
  std::string text = read_text(value);
  std::vector<std::string_view> expected;
  for (const auto& [word, choice] : words) {
    if (text == word) return choice;
    expected.push_back(word);
  }
  unknown_variant(text, expected);
}

// A word out of a fixed list given as a string, or as an object with that one key and null as its
// value (how a choice without data is also written).
template <class T, std::size_t N>
T read_enum_variant(const Json& value, const std::array<std::pair<const char*, T>, N>& words) {
  if (value.is_string()) return read_variant(value, words);
  if (!value.is_object()) invalid_type(value, "string or map");
  if (value.size() != 1) throw std::invalid_argument("invalid value: map, expected map with a single key");
  if (!value.begin().value().is_null()) invalid_type(value.begin().value(), "unit variant");
  return read_variant(Json(value.begin().key()), words);
}

}  // namespace korvanta
