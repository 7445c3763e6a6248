#include "backup/mbox_damage.hpp"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>

#include "backup/folder_state.hpp"
#include "backup/mbox_files.hpp"
#include "backup/mbox_recheck.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/modified_utf7.hpp"
#include "common/set_aside.hpp"

namespace korvanta::backup {
namespace {

using Nanoseconds = std::chrono::nanoseconds;

// What is wrong with the file, or none when it holds every record as written.
std::optional<std::string> damage_of(const FolderHandle& dir, const std::string& name, const FolderManifest& earlier,
                                     std::optional<Nanoseconds> manifest_written) {
  struct stat st {};
  if (!dir.status(name, st)) return "is missing";
  if (!S_ISREG(st.st_mode)) return std::nullopt;  // never touched: the save refuses it and names it
  std::uint64_t end = 0;
  for (const ManifestEntry& e : earlier.entries)
    if (e.mbox) end = std::max(end, e.mbox->offset + e.mbox->length);
  auto size = static_cast<std::uint64_t>(st.st_size);
  if (size == 0) return "is empty";
  if (size < end) return fmt::format("ends at byte {}, before the end of its last message at byte {}", size, end);
  Nanoseconds written = std::chrono::seconds(st.st_mtim.tv_sec) + Nanoseconds(st.st_mtim.tv_nsec);
  if (size == end && manifest_written && written < *manifest_written) return std::nullopt;  // untouched since
  for (const ManifestEntry& e : earlier.entries)
    if (!recheck_mbox_entry(dir.path_of(name), e))
      return fmt::format("no longer holds the message of UID {} at byte {} as saved", e.uid, e.mbox->offset);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> set_damaged_mbox_aside(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                                  const FolderManifest& earlier,
                                                  std::optional<Nanoseconds> manifest_written) {
  if (earlier.entries.empty()) return std::nullopt;
  std::filesystem::path mbox = mbox_path_for_folder(dirs, backup_root, earlier.name);
  auto dir = FolderHandle::open(backup_root, mbox.lexically_relative(backup_root).parent_path());
  if (!dir) return std::nullopt;  // nothing there: the first save makes it, or names what is in its way
  std::string name = mbox.filename();
  auto damage = damage_of(*dir, name, earlier, manifest_written);
  // A backup of the older flat layout keeps its file elsewhere until the run moves it.
  if (!damage || (!entry_exists(mbox) && entry_exists(backup_root / (sanitize_file_name(earlier.name) + ".mbox"))))
    return std::nullopt;
  std::string shown = decode_modified_utf7(earlier.name), kept;
  struct stat st {};
  if (dir->status(name, st) && st.st_size > 0) {
    if (std::error_code ec = set_aside_at(dir->fd(), name, kept))
      return fmt::format("Folder \"{}\": {} {}, and it could not be kept aside ({}); nothing was saved again.", shown,
                         name, *damage, ec.message());
  }
  if (auto tracking = FolderHandle::open(backup_root, to_path(folder_dir_for(dirs, earlier.name))))
    tracking->replace_file(kDownloadedUidsFile, std::string(kDownloadedUidsFile) + ".part", "", true);
  if (kept.empty())
    return fmt::format("Folder \"{}\": {} {}; its {} messages are saved again from the server.", shown, name, *damage,
                       earlier.entries.size());
  return fmt::format("Folder \"{}\": {} {}; it was kept as {} and its {} messages are saved again from the server.",
                     shown, name, *damage, kept, earlier.entries.size());
}

}  // namespace korvanta::backup
