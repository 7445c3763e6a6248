#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "store/store_error.hpp"

namespace korvanta {

// JSON of the stored records. Objects keep their members sorted by key, so that dump() writes a
// record out compactly with its keys in ascending order.
using RecordJson = nlohmann::json;

// Parses the text; a failure throws StoreError(failure_prefix + the parser's text).
RecordJson parse_record_json(std::string_view text, std::string_view failure_prefix);

// Parses the text as a JSON array; anything else throws like parse_record_json.
RecordJson parse_record_array(std::string_view text, std::string_view failure_prefix);

// The member when the value is an object and the member is a string; otherwise empty text.
std::string string_member(const RecordJson& value, const char* key);

}  // namespace korvanta
