/*
 * Keeps two runs out of one backup folder through a lock file in it: one function takes the lock,
 * the other looks beforehand, without locking, for a folder or lock file that a run would refuse,
 * and words its failures with the same prefixes.
 */
#include "backup/backup_lock.hpp"

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <string>

#include "common/disk_space.hpp"
#include "common/file_io.hpp"
#include "common/regular_file.hpp"

namespace korvanta::backup {

Expected<FileLock> lock_backup_folder(const FolderHandle& root) {
  auto lock = FileLock::take(root, kLockFile, std::chrono::milliseconds::zero());
  if (lock) return lock;
  const Failure& failure = lock.failure();
  // A full disk is passed on with its own text, without the prefix about the output directory.
  if (failure.kind == FailureKind::DiskFull) return failure;
  // The kind changes from Busy to Other here, so callers can tell this case only by its text.
  if (failure.kind == FailureKind::Busy)
    return Failure{FailureKind::Other, "Another backup is already writing into " + path_text(root.path()) +
                                           ". Wait until it has finished, then start this job again."};
  return Failure{failure.kind, "Failed to create output directory: could not open: " + failure.text};
}

Expected<void> check_backup_folder(const std::filesystem::path& backup_dir) {
  if (!entry_exists(backup_dir)) return {};
  auto root = FolderHandle::open(backup_dir);
  if (!root) return Failure{root.failure().kind, "Failed to create output directory: " + root.failure().text};
  struct stat st {};
  if (!root->status(kLockFile, st)) return {};
  std::optional<std::string> why;
  // The kind of entry is tested before its owner: a directory of another user under this name is
  // reported as not a regular file.
  if (!S_ISREG(st.st_mode)) why = not_regular_error(st.st_mode).message();
  else if (auto owner = other_owner_reason(st)) why = owner->text();
  if (!why) return {};
  return Failure{FailureKind::UnexpectedEntry, "Failed to create output directory: could not open: " +
                                                   path_text(root->path_of(kLockFile)) + ": " + *why};
}

}  // namespace korvanta::backup
