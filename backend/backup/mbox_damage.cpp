#include "backup/mbox_damage.hpp"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "backup/folder_state.hpp"
#include "backup/mbox_files.hpp"
#include "backup/mbox_recheck.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/modified_utf7.hpp"
#include "common/regular_file.hpp"
#include "common/set_aside.hpp"

namespace korvanta::backup {
namespace {

using Nanoseconds = std::chrono::nanoseconds;

Nanoseconds nanoseconds_of(const struct timespec& t) { return std::chrono::seconds(t.tv_sec) + Nanoseconds(t.tv_nsec); }

// What is wrong with the file, or none when it holds every record as written. A file that looks
// untouched since the manifest was written (its size the end of its last record, its modification
// and change time before the manifest's) is not read: a `touch -r` puts back the first, never the
// second.
std::optional<std::string> damage_of(const FolderHandle& dir, const std::string& name, const FolderManifest& earlier,
                                     std::optional<Nanoseconds> manifest_written) {
  struct stat st {};
  if (!dir.status(name, st)) return "is missing";
  if (!S_ISREG(st.st_mode)) return fmt::format("is {}, not a regular file", file_kind_text(st.st_mode));
  if (std::error_code ec = not_own_error(st)) return fmt::format("is not the user's own: {}", ec.message());
  std::uint64_t end = 0;
  for (const ManifestEntry& e : earlier.entries)
    if (e.mbox) end = std::max(end, e.mbox->offset + e.mbox->length);
  auto size = static_cast<std::uint64_t>(st.st_size);
  if (size == 0) return "is empty";
  if (size < end) return fmt::format("ends at byte {}, before the end of its last message at byte {}", size, end);
  bool untouched = size == end && manifest_written && nanoseconds_of(st.st_mtim) < *manifest_written &&
                   nanoseconds_of(st.st_ctim) < *manifest_written;
  if (untouched) return std::nullopt;
  for (const ManifestEntry& e : earlier.entries)
    if (!recheck_mbox_entry(dir, name, e))
      return fmt::format("no longer holds the message of UID {} at byte {} as saved", e.uid, e.mbox->offset);
  return std::nullopt;
}

// Whether the damaged file's folder holds none but an older flat layout's file, which the run
// moves in its place later.
bool only_older_layout(const FolderHandle& dir, const std::string& name, const std::filesystem::path& backup_root,
                       const FolderManifest& earlier) {
  struct stat st {};
  if (dir.status(name, st)) return false;
  auto root = FolderHandle::open(backup_root);
  return root && root->status(sanitize_file_name(earlier.name) + ".mbox", st);
}

// Gets the damaged entry out of the way: a link is removed (never followed), an empty regular file
// of the user's own is left to be written again, anything else is renamed aside (`kept` gets the
// new name). The error of what failed.
std::error_code clear_damaged(const FolderHandle& dir, const std::string& name, std::string& kept, bool& removed) {
  struct stat st {};
  if (!dir.status(name, st)) return {};
  if (S_ISLNK(st.st_mode)) {
    removed = dir.remove(name);
    return removed ? std::error_code() : std::error_code(errno, std::generic_category());
  }
  if (S_ISREG(st.st_mode) && st.st_size == 0 && !not_own_error(st)) return {};
  return set_aside_at(dir.fd(), name, kept);
}

}  // namespace

std::optional<std::string> set_damaged_mbox_aside(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                                  const FolderManifest& earlier,
                                                  std::optional<Nanoseconds> manifest_written) {
  if (earlier.entries.empty()) return std::nullopt;
  std::filesystem::path mbox = mbox_path_for_folder(dirs, backup_root, earlier.name);
  auto dir = FolderHandle::open_holding(backup_root, mbox);
  if (!dir) return std::nullopt;  // nothing there: the first save makes it, or names what is in its way
  std::string name = mbox.filename();
  auto damage = damage_of(*dir, name, earlier, manifest_written);
  if (!damage || only_older_layout(*dir, name, backup_root, earlier)) return std::nullopt;
  std::string shown = decode_modified_utf7(earlier.name), kept;
  bool removed = false;
  if (std::error_code ec = clear_damaged(*dir, name, kept, removed))
    return fmt::format("Folder \"{}\": {} {}, and it could not be kept aside ({}); nothing was saved again.", shown,
                       name, *damage, ec.message());
  if (auto tracking = FolderHandle::open(backup_root, to_path(folder_dir_for(dirs, earlier.name))))
    tracking->replace_file(kDownloadedUidsFile, std::string(kDownloadedUidsFile) + ".part", "", true);
  std::string done = removed ? "; it was removed and its" : kept.empty() ? "; its" : "; it was kept as " + kept + " and its";
  return fmt::format("Folder \"{}\": {} {}{} {} messages are saved again from the server.", shown, name, *damage, done,
                     earlier.entries.size());
}

}  // namespace korvanta::backup
