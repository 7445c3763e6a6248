#include "migration/exit_cleanup.hpp"

namespace korvanta {

void register_exit_cleanup(const std::shared_ptr<SharedPathList>& exit_list,
                           const std::vector<std::filesystem::path>& files) {
  std::lock_guard lock(exit_list->mutex);
  exit_list->paths.insert(exit_list->paths.end(), files.begin(), files.end());
}

}  // namespace korvanta
