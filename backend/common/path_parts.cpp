#include "common/path_parts.hpp"

namespace korvanta {

std::vector<std::string> path_parts(const std::filesystem::path& path) {
  std::vector<std::string> parts;
  for (const auto& part : path) {
    const std::string& text = part.native();
    if (text.empty() || text == ".") continue;
    parts.push_back(text);
  }
  return parts;
}

bool same_path_parts(const std::filesystem::path& a, const std::filesystem::path& b) {
  return path_parts(a) == path_parts(b);
}

std::string last_path_name(const std::filesystem::path& path) {
  auto parts = path_parts(path);
  if (parts.empty() || parts.back() == ".." || (parts.size() == 1 && path.has_root_directory())) return "";
  return parts.back();
}

}  // namespace korvanta
