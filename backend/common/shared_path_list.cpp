#include "common/shared_path_list.hpp"

namespace korvanta {

std::optional<std::vector<std::filesystem::path>> copy_path_list(SharedPathList& list) {
  std::lock_guard lock(list.mutex);
  if (list.unusable) return std::nullopt;
  return list.paths;
}

}  // namespace korvanta
