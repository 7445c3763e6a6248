#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace korvanta {

// A list of paths behind a blocking mutex, shared by handle so holders outlive a state lookup.
struct SharedPathList {
  std::mutex mutex;
  std::vector<std::filesystem::path> paths;
  // Set, under the mutex, when a holder threw while holding it: the list may be half changed and
  // is no longer read or changed.
  bool unusable = false;
};

// Runs `change` on the paths under the lock and answers true, or answers false without running it
// when the list is unusable. A throw out of `change` marks the list unusable and passes on.
template <class Change>
bool change_path_list(SharedPathList& list, Change&& change) {
  std::lock_guard lock(list.mutex);
  if (list.unusable) return false;
  try {
    change(list.paths);
  } catch (...) {
    list.unusable = true;
    throw;
  }
  return true;
}

// A copy of the paths taken under the lock, or nothing when the list is unusable.
std::optional<std::vector<std::filesystem::path>> copy_path_list(SharedPathList& list);

}  // namespace korvanta
