#include "testkit/answer_shapes.hpp"

#include <fstream>
#include <stdexcept>

namespace korvanta::testkit {

std::vector<std::string> answer_keys(const std::string& shape) {
  std::ifstream in(std::string(KORVANTA_SOURCE_DIR) + "/backend/common/answer_shapes.json");
  Json shapes = Json::parse(in);
  if (!shapes.contains(shape)) throw std::invalid_argument("no answer shape " + shape);
  std::vector<std::string> keys;
  for (const Json& key : shapes[shape]) {
    std::string name = key.get<std::string>();
    if (name.ends_with("?")) name.pop_back();
    keys.push_back(name);
  }
  return keys;
}

std::vector<std::string> object_keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

}  // namespace korvanta::testkit
