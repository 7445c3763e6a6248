#include "backup/message_files.hpp"

#include "common/disk_space.hpp"

namespace korvanta::backup {

std::filesystem::path folder_path(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                  std::string_view imap_name) {
  return backup_root / to_path(folder_dir_for(dirs, imap_name));
}

Failure io_failure(std::string_view context, const std::filesystem::path& backup_root, const std::error_code& error) {
  if (is_disk_full(error)) return disk_full_failure(backup_root);
  return Failure{FailureKind::Other, std::string(context) + ": " + error.message()};
}

}  // namespace korvanta::backup
