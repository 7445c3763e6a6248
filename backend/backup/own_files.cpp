#include "backup/own_files.hpp"

#include "backup/backup_lock.hpp"
#include "backup/checked_files.hpp"
#include "backup/folder_map.hpp"
#include "backup/manifest.hpp"
#include "common/ascii.hpp"

namespace korvanta::backup {

bool is_own_file_name(std::string_view name) {
  for (std::string_view own : {kLockFile, kFolderMapFile, kManifestFile, kBackupInfoFile, kLastRunFile, kCheckedFilesFile}) {
    if (name.size() < own.size() || !ascii_eq_ignore_case(name.substr(0, own.size()), own)) continue;
    std::string_view rest = name.substr(own.size());
    if (rest.empty() || ascii_eq_ignore_case(rest, ".part") || ascii_eq_ignore_case(rest, ".bad")) return true;
  }
  return false;
}

}  // namespace korvanta::backup
