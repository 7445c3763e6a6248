#include "testkit/answer_shapes.hpp"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace korvanta::testkit {
namespace {

constexpr int kShapesVersion = 2;

const Json& shapes_file() {
  static const Json file = [] {
    std::ifstream in(std::string(KORVANTA_SOURCE_DIR) + "/backend/common/answer_shapes.json");
    Json read = Json::parse(in);
    if (read.value("version", 0) != kShapesVersion) throw std::invalid_argument("answer shapes of another version");
    return read;
  }();
  return file;
}

const Json& shape_of(const std::string& name) {
  const Json& shapes = shapes_file()["shapes"];
  if (!shapes.contains(name)) throw std::invalid_argument("no answer shape " + name);
  return shapes[name];
}

std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

void check_shape(const Json& answer, const std::string& shape, const std::string& at, std::vector<std::string>& problems);

// Whether `value` is of the one type `type` (no "|"), the problems of a shape's members aside.
bool is_of(const Json& value, const std::string& type, const std::string& at, std::vector<std::string>& problems) {
  if (type.ends_with("[]")) {
    if (!value.is_array()) return false;
    std::string element = type.substr(0, type.size() - 2);
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::string place = at + "[" + std::to_string(i) + "]";
      if (!is_of(value[i], element, place, problems)) problems.push_back(place + ": " + value[i].dump() + " is not " + element);
    }
    return true;
  }
  if (type == "string") return value.is_string();
  if (type == "number") return value.is_number();
  if (type == "boolean") return value.is_boolean();
  if (type == "null") return value.is_null();
  if (type == "object") return value.is_object();
  if (shapes_file()["named"].contains(type)) return is_of(value, shapes_file()["named"][type], at, problems);
  if (!value.is_object()) return false;
  check_shape(value, type, at, problems);
  return true;
}

void check_value(const Json& value, const std::string& type, const std::string& at, std::vector<std::string>& problems) {
  for (std::size_t from = 0; from <= type.size();) {
    std::size_t bar = type.find('|', from);
    std::string one = trimmed(std::string_view(type).substr(from, bar == std::string::npos ? bar : bar - from));
    std::vector<std::string> inner;
    if (is_of(value, one, at, inner)) {
      problems.insert(problems.end(), inner.begin(), inner.end());
      return;
    }
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  problems.push_back(at + ": " + value.dump() + " is not " + type);
}

void check_shape(const Json& answer, const std::string& shape, const std::string& at, std::vector<std::string>& problems) {
  const Json& keys = shape_of(shape);
  std::string prefix = at.empty() ? "" : at + ".";
  for (const auto& [spelled, type] : keys.items()) {
    bool optional = spelled.ends_with("?");
    std::string key = optional ? spelled.substr(0, spelled.size() - 1) : spelled;
    if (answer.contains(key))
      check_value(answer[key], type, prefix + key, problems);
    else if (!optional)
      problems.push_back(prefix + key + ": missing");
  }
  for (const auto& [key, value] : answer.items())
    if (!keys.contains(key) && !keys.contains(key + "?")) problems.push_back(prefix + key + ": not in " + shape);
}

}  // namespace

std::vector<std::string> answer_keys(const std::string& shape) {
  std::vector<std::string> keys;
  for (const auto& [key, type] : shape_of(shape).items()) keys.push_back(key.ends_with("?") ? key.substr(0, key.size() - 1) : key);
  return keys;
}

std::vector<std::string> answer_problems(const Json& answer, const std::string& shape) {
  std::vector<std::string> problems;
  if (!answer.is_object()) return {answer.dump() + " is not " + shape};
  check_shape(answer, shape, "", problems);
  return problems;
}

std::vector<std::string> object_keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

}  // namespace korvanta::testkit
