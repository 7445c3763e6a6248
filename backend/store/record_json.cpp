/*
 * Parses stored records, turning the JSON library's exceptions into StoreError, and reads text
 * members without throwing.
 */
#include "store/record_json.hpp"

#include "store/store_error.hpp"

namespace korvanta {
namespace {

// The parser's message without its "[json.exception.…] " tag.
std::string parser_text(const std::exception& e) {
  std::string_view text = e.what();
  if (!text.empty() && text.front() == '[') {
    auto end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

}  // namespace

RecordJson parse_record_json(std::string_view text, std::string_view failure_prefix) {
  try {
    return RecordJson::parse(text);
  } catch (const RecordJson::exception& e) {
    throw StoreError(std::string(failure_prefix) + parser_text(e));
  }
}

RecordJson parse_record_array(std::string_view text, std::string_view failure_prefix) {
  RecordJson value = parse_record_json(text, failure_prefix);
  if (!value.is_array())
    throw StoreError(std::string(failure_prefix) + "expected a JSON array, found " + value.type_name());
  return value;
}

std::string string_member(const RecordJson& value, const char* key) {
  if (!value.is_object()) return "";
  auto it = value.find(key);
  // The type is tested first because get<std::string>() throws on other types: {"id":42} gives
  // empty text, as a missing id does.
  return it != value.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace korvanta
