#pragma once
#include <filesystem>
#include <mutex>
#include <vector>

namespace korvanta {

// The paths the user picked in the shell's open and save dialogs during this run: the page's
// file operations may use them besides their scopes. One list for all windows.
class PathGrants {
 public:
  void grant_file(const std::filesystem::path& path);
  void grant_folder(const std::filesystem::path& path);  // the folder and everything below it
  bool admits(const std::filesystem::path& path) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::filesystem::path> files_;
  std::vector<std::filesystem::path> folders_;
};

}  // namespace korvanta
