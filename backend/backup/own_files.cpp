#include "backup/own_files.hpp"

#include "backup/backup_lock.hpp"
#include "backup/folder_map.hpp"
#include "backup/folder_state.hpp"
#include "backup/manifest.hpp"
#include "common/ascii.hpp"
#include "common/folder_handle.hpp"

namespace korvanta::backup {
namespace {

// A list of files found whole by an earlier check, which let a run leave them unread. Its name
// stays taken, so that no folder's directory comes to stand where an older backup may hold it.
constexpr const char* kRetiredFile = ".checked_files";

}  // namespace

bool is_own_file_name(std::string_view name) {
  for (std::string_view own : {kLockFile, kFolderMapFile, kManifestFile, kBackupInfoFile, kLastRunFile, kRetiredFile}) {
    if (name.size() < own.size() || !ascii_eq_ignore_case(name.substr(0, own.size()), own)) continue;
    std::string_view rest = name.substr(own.size());
    if (rest.empty() || ascii_eq_ignore_case(rest, ".part") || ascii_eq_ignore_case(rest, ".bad")) return true;
  }
  return false;
}

bool is_written_in_place(std::string_view name) {
  for (std::string_view file :
       {kLockFile, kBackupInfoFile, kLastRunFile, kUidValidityFile, kDownloadedUidsFile, kRenumberedFile, kMboxGroupFile})
    if (name == file) return true;
  return name.ends_with(".mbox");
}

void remove_retired_files(const std::filesystem::path& root) {
  auto folder = FolderHandle::open(root);
  if (!folder) return;
  for (std::string_view suffix : {"", ".part"}) folder->remove(std::string(kRetiredFile) + std::string(suffix));
}

}  // namespace korvanta::backup
