#include "common/record_reader.hpp"

#include <fmt/format.h>

#include <limits>
#include <set>

namespace korvanta {
namespace {

std::string quoted_debug(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F)
          out += fmt::format("\\u{{{:x}}}", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string float_text(double v) {
  std::string s = fmt::format("{}", v);
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

std::string json_value_text(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return fmt::format("boolean `{}`", v.get<bool>());
    case Json::value_t::number_integer:
      return fmt::format("integer `{}`", v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return fmt::format("integer `{}`", v.get<std::uint64_t>());
    case Json::value_t::number_float:
      return fmt::format("floating point `{}`", float_text(v.get<double>()));
    case Json::value_t::string:
      return "string " + quoted_debug(v.get_ref<const std::string&>());
    case Json::value_t::array:
      return "sequence";
    default:
      return "map";
  }
}

void invalid_type(const Json& v, std::string_view expected) {
  throw std::invalid_argument(fmt::format("invalid type: {}, expected {}", json_value_text(v), expected));
}

std::string read_text(const Json& v) {
  if (!v.is_string()) invalid_type(v, "a string");
  return v.get<std::string>();
}

std::string read_path(const Json& v) {
  std::string text = read_text(v);
  if (text.find('\0') != std::string::npos)
    throw std::invalid_argument(fmt::format("invalid value: {}, expected a path without a NUL character", json_value_text(v)));
  return text;
}

bool read_bool(const Json& v) {
  if (!v.is_boolean()) invalid_type(v, "a boolean");
  return v.get<bool>();
}

std::vector<std::string> read_text_list(const Json& v) {
  if (!v.is_array()) invalid_type(v, "a sequence");
  std::vector<std::string> list;
  for (const auto& entry : v) list.push_back(read_text(entry));
  return list;
}

std::optional<std::string> read_optional_text(const Json& v) {
  if (v.is_null()) return std::nullopt;
  return read_text(v);
}

std::optional<bool> read_optional_bool(const Json& v) {
  if (v.is_null()) return std::nullopt;
  return read_bool(v);
}

std::uint32_t read_u32(const Json& v) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= kMax) return static_cast<std::uint32_t>(v.get<std::uint64_t>());
  if (v.is_number_integer() || v.is_number_unsigned())
    throw std::invalid_argument(fmt::format("invalid value: {}, expected u32", json_value_text(v)));
  invalid_type(v, "u32");
}

std::uint64_t read_u64(const Json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>();
  if (v.is_number_integer()) throw std::invalid_argument(fmt::format("invalid value: {}, expected u64", json_value_text(v)));
  invalid_type(v, "u64");
}

std::optional<std::uint32_t> read_optional_u32(const Json& v) {
  if (v.is_null()) return std::nullopt;
  return read_u32(v);
}

void read_record(const Json& value, std::string_view record, const FieldReaders& fields,
                 const std::vector<const char*>& required) {
  if (!value.is_object()) invalid_type(value, fmt::format("struct {}", record));
  std::set<std::string_view> seen;
  for (auto it = value.begin(); it != value.end(); ++it) {
    for (const auto& [key, reader] : fields) {
      if (it.key() != key) continue;
      reader(it.value());
      seen.insert(key);
    }
  }
  for (const char* key : required)
    if (!seen.count(key)) throw std::invalid_argument(fmt::format("missing field `{}`", key));
}

void unknown_variant(std::string_view text, const std::vector<std::string_view>& words) {
  std::string expected;
  for (auto word : words) expected += fmt::format("{}`{}`", expected.empty() ? "" : ", ", word);
  throw std::invalid_argument(fmt::format("unknown variant `{}`, expected one of {}", text, expected));
}

}  // namespace korvanta
