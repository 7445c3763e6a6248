#pragma once
#include <filesystem>

#include "common/expected.hpp"
#include "common/file_lock.hpp"
#include "common/folder_handle.hpp"

namespace korvanta::backup {

inline constexpr const char* kLockFile = ".backup.lock";

// The lock on a backup folder (".backup.lock" in it, not waited for), held for the length of a run
// so that two runs never write one backup folder at once. Fails with a text for the user when
// another run holds the folder, or with the lock's own failure after "Failed to create output
// directory: could not open: ".
Expected<FileLock> lock_backup_folder(const FolderHandle& root);

// What a run would refuse of the backup folder before it writes anything: the folder not the user's
// own, or a lock file in it of another user or of another kind, in the run's own words. Makes,
// locks and changes nothing; a folder not there yet is no failure.
Expected<void> check_backup_folder(const std::filesystem::path& backup_dir);

}  // namespace korvanta::backup
