#include "preflight/write_probe.hpp"

#include <fmt/format.h>
#include <sys/stat.h>

#include "common/disk_space.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"

namespace korvanta {

bool destination_folder_writable(const std::filesystem::path& folder, std::optional<NotOwn>* made) {
  namespace fs = std::filesystem;
  if (folder.empty()) return false;  // no folder chosen: nothing to write into
  std::error_code ec;
  auto status = fs::status(folder, ec);
  if (!fs::exists(status)) {
    fs::create_directories(folder, ec);
    if (ec) return false;
  } else if (!fs::is_directory(status)) {
    return false;
  }
  // Made new in the folder: a link another user put in the probe's place is never written through.
  auto dir = FolderHandle::open_chosen(folder);
  OwnedFd probe;
  if (!dir || dir->create_file(kWriteTestFile, probe) || write_all(probe.get(), "test")) return false;
  struct stat st {};
  if (made && ::fstat(probe.get(), &st) == 0) *made = not_users_reason(st, dir->fd());
  if (probe.close()) return false;
  dir->remove(kWriteTestFile);  // a probe left behind is harmless and replaced by the next test
  return true;
}

std::optional<std::string> backup_folder_blocker(const std::filesystem::path& folder) {
  if (folder.empty()) return std::string(kNoBackupFolder);
  if (!folder.is_absolute()) return fmt::format(fmt::runtime(kRelativeBackupFolder), path_text(folder));
  std::optional<NotOwn> made;
  if (!destination_folder_writable(folder, &made))
    return fmt::format(fmt::runtime(kUnwritableBackupFolder), path_text(folder));
  if (made) return fmt::format(fmt::runtime(kNotYoursBackupFolder), path_text(folder), made->text());
  return std::nullopt;
}

}  // namespace korvanta
