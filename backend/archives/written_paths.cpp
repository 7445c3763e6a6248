#include "archives/written_paths.hpp"

#include <algorithm>

#include "common/path_parts.hpp"

namespace korvanta {

void remember_written_path(WrittenPaths& written_paths, const std::filesystem::path& folder) {
  std::lock_guard lock(written_paths.mutex);
  auto& list = written_paths.paths;
  bool known = std::any_of(list.begin(), list.end(), [&](const auto& p) { return same_path_parts(p, folder); });
  if (!known) list.push_back(folder);
}

}  // namespace korvanta
