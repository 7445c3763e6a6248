#pragma once
#include <filesystem>

#include "common/expected.hpp"

namespace korvanta::backup {

inline constexpr const char* kLockFile = ".backup.lock";

// An exclusive lock on a backup folder (flock on ".backup.lock" in it), held for the length of a
// run so that two runs never write one backup folder at once. Released when the object dies.
class BackupFolderLock {
 public:
  // Fails with a text for the user when another run holds the folder.
  static Expected<BackupFolderLock> acquire(const std::filesystem::path& backup_root);

  BackupFolderLock(BackupFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  BackupFolderLock& operator=(BackupFolderLock&& other) noexcept;
  BackupFolderLock(const BackupFolderLock&) = delete;
  BackupFolderLock& operator=(const BackupFolderLock&) = delete;
  ~BackupFolderLock();

 private:
  explicit BackupFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace korvanta::backup
