/*
 * Keeps opened paths in a list on the App, guarded by its mutex, until they are taken.
 */
#include "shell/opened_files.hpp"

#include "shell/app.hpp"

namespace korvanta {

void queue_opened_files(App& app, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  {
    std::lock_guard lock(app.opened_files().mutex);
    auto& list = app.opened_files().paths;
    list.insert(list.end(), paths.begin(), paths.end());
  }
  // Sent after the paths are stored and the lock is released, so a listener can take them at once.
  app.desktop().emit_all("open-file", nullptr);
}

std::vector<std::string> take_opened_files(App& app) {
  std::lock_guard lock(app.opened_files().mutex);
  return std::exchange(app.opened_files().paths, {});
}

}  // namespace korvanta
