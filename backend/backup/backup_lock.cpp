#include "backup/backup_lock.hpp"

#include <chrono>

#include "common/disk_space.hpp"

namespace korvanta::backup {

Expected<FileLock> lock_backup_folder(const FolderHandle& root) {
  auto lock = FileLock::take(root, kLockFile, std::chrono::milliseconds::zero());
  if (lock) return lock;
  const Failure& failure = lock.failure();
  if (failure.kind == FailureKind::DiskFull) return failure;
  if (failure.kind == FailureKind::Busy)
    return Failure{FailureKind::Other, "Another backup is already writing into " + path_text(root.path()) +
                                           ". Wait until it has finished, then start this job again."};
  return Failure{failure.kind, "Failed to create output directory: could not open: " + failure.text};
}

}  // namespace korvanta::backup
