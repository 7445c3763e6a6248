/*
 * Builds a folder's path inside the backup folder and turns system errors into failures with the
 * caller's context in front. A full disk is reported as such whatever the context.
 */
#include "backup/message_files.hpp"

#include "common/disk_space.hpp"
#include "common/folder_handle.hpp"
#include "common/regular_file.hpp"

namespace korvanta::backup {

std::filesystem::path folder_path(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                  std::string_view imap_name) {
  return backup_root / to_path(folder_dir_for(dirs, imap_name));
}

Failure io_failure(std::string_view context, const std::filesystem::path& backup_root, const std::error_code& error) {
  if (is_disk_full(error)) return disk_full_failure(backup_root);
  return Failure{FailureKind::Other, std::string(context) + ": " + error.message()};
}

// An unexpected entry is recognised first, because only this form can name the file; other errors
// take the general path.
Failure io_failure(std::string_view context, const std::filesystem::path& backup_root,
                   const std::filesystem::path& file, const std::error_code& error) {
  if (is_unexpected_file(error)) return file_failure(context, file, error);
  return io_failure(context, backup_root, error);
}

// Only the text of `reached` changes, so callers still see the kind of failure it came with.
Failure io_failure(std::string_view context, const std::filesystem::path& backup_root, const std::error_code& error,
                   Failure reached) {
  if (is_disk_full(error)) return disk_full_failure(backup_root);
  reached.text = std::string(context) + ": " + reached.text;
  return reached;
}

}  // namespace korvanta::backup
