#include "backup/mbox_damage.hpp"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "backup/folder_state.hpp"
#include "backup/mbox_files.hpp"
#include "backup/mbox_recheck.hpp"
#include "common/file_io.hpp"
#include "common/file_times.hpp"
#include "common/folder_handle.hpp"
#include "common/modified_utf7.hpp"
#include "common/regular_file.hpp"
#include "common/set_aside.hpp"

namespace korvanta::backup {
namespace {

using Nanoseconds = std::chrono::nanoseconds;

// What is wrong with the file, or none when it holds every record as written. A file that looks
// untouched since the manifest was written (its size the end of its last record, its modification
// and change time before the manifest's) is not read: a `touch -r` puts back the first, never the
// second.
std::optional<std::string> damage_of(const FolderHandle& dir, const std::string& name, const FolderManifest& earlier,
                                     std::optional<Nanoseconds> manifest_written) {
  struct stat st {};
  if (!dir.status(name, st)) return "is missing";
  if (!S_ISREG(st.st_mode)) return fmt::format("is {}, not a regular file", file_kind_text(st.st_mode));
  if (auto why = not_users_reason(st, dir.fd())) return fmt::format("is not the user's own: {}", why->text());
  std::uint64_t end = 0;
  for (const ManifestEntry& e : earlier.entries)
    if (e.mbox) end = std::max(end, e.mbox.offset() + e.mbox.length());
  auto size = static_cast<std::uint64_t>(st.st_size);
  if (size == 0) return "is empty";
  if (size < end) return fmt::format("ends at byte {}, before the end of its last message at byte {}", size, end);
  bool untouched = size == end && manifest_written && nanoseconds_of(st.st_mtim) < *manifest_written &&
                   nanoseconds_of(st.st_ctim) < *manifest_written;
  if (untouched) return std::nullopt;
  for (const ManifestEntry& e : earlier.entries)
    if (!recheck_mbox_entry(dir, name, e))
      return fmt::format("no longer holds the message of UID {} at byte {} as saved", e.uid, e.mbox.offset());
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
  if (S_ISREG(st.st_mode) && st.st_size == 0 && !not_users_reason(st, dir.fd())) return {};
  return set_aside_at(dir.fd(), name, kept);
}

using KeptRecords = std::vector<std::pair<std::uint64_t, PackedPlace>>;

// Copies each record of the damaged file that still reads back as saved, in the order they lie in
// it, into the new file `part`, forced to the disk; `kept` gets each one's UID and place there.
// No file is made when none is intact; on failure none is left.
std::error_code copy_intact_records(const FolderHandle& dir, const std::string& name, const std::string& part,
                                    const FolderManifest& earlier, KeptRecords& kept) {
  std::vector<const ManifestEntry*> placed;
  for (const ManifestEntry& e : earlier.entries)
    if (e.mbox) placed.push_back(&e);
  std::sort(placed.begin(), placed.end(), [](auto* a, auto* b) { return a->mbox.offset() < b->mbox.offset(); });
  OwnedFd out;
  std::uint64_t written = 0;
  std::error_code ec;
  for (const ManifestEntry* e : placed) {
    auto record = intact_mbox_record(dir, name, *e);
    if (!record) continue;
    if (out.get() < 0 && (ec = dir.create_file(part, out))) return ec;
    if ((ec = write_all(out.get(), *record))) break;
    kept.emplace_back(e->uid, PackedPlace(written, record->size(), e->mbox.quotes()));
    written += record->size();
  }
  if (out.get() < 0) return {};
  if (!ec && ::fsync(out.get()) != 0) ec.assign(errno, std::generic_category());
  if (std::error_code closed = out.close(); !ec) ec = closed;
  if (ec) {
    dir.remove(part);
    kept.clear();
  }
  return ec;
}

// Puts the repaired file `part` in the damaged one's place: the UID list first holds the UIDs kept
// alone, then the damaged file gets a name of its own (`kept_as`) and the repaired one is renamed
// over it. A run that ends in between leaves the damaged file where it was, to be repaired again.
std::error_code put_repaired(const FolderHandle& dir, const std::string& name, const std::string& part,
                             const std::optional<FolderHandle>& tracking, const KeptRecords& kept,
                             std::string& kept_as) {
  if (!tracking) return std::make_error_code(std::errc::no_such_file_or_directory);
  std::string uids;
  for (const auto& [uid, place] : kept) uids += std::to_string(uid) + "\n";
  std::string list_part = std::string(kDownloadedUidsFile) + ".part";
  if (std::error_code ec = tracking->replace_file(kDownloadedUidsFile, list_part, uids, Durability::Synced)) return ec;
  if (std::error_code ec = keep_aside_at(dir.fd(), name, kept_as)) return ec;
  return dir.rename(part, name);
}

// Whether the damaged entry is a regular file of the user's own, whose records may be kept.
bool users_regular_file(const FolderHandle& dir, const std::string& name) {
  struct stat st {};
  return dir.status(name, st) && S_ISREG(st.st_mode) && !not_users_reason(st, dir.fd());
}

std::optional<FolderHandle> tracking_folder(const std::filesystem::path& backup_root, const DirPath& folder_dir) {
  auto opened = FolderHandle::open(backup_root, to_path(folder_dir));
  if (!opened) return std::nullopt;
  return std::move(*opened);
}

// Clears the damaged entry out of the way (clear_damaged) and empties the folder's UID list, so
// that every message is saved again; the error when the entry could not be cleared.
std::error_code clear_and_unlist(const FolderHandle& dir, const std::string& name,
                                 const std::optional<FolderHandle>& tracking, std::string& kept_as, bool& removed) {
  if (std::error_code ec = clear_damaged(dir, name, kept_as, removed)) return ec;
  if (tracking)
    tracking->replace_file(kDownloadedUidsFile, std::string(kDownloadedUidsFile) + ".part", "", Durability::Synced);
  return {};
}

// How the warning tells what became of the damaged entry: "; it was kept as X.bad and its", …
std::string cleared_text(bool removed, const std::string& kept_as) {
  return removed ? "; it was removed and its" : kept_as.empty() ? "; its" : "; it was kept as " + kept_as + " and its";
}

}  // namespace

MboxRepair set_damaged_mbox_aside(const std::filesystem::path& backup_root, const FolderPlace& place,
                                  const FolderManifest& earlier, std::optional<Nanoseconds> manifest_written) {
  MboxRepair repair;
  if (earlier.entries.empty()) return repair;
  std::filesystem::path mbox = mbox_path_for_folder(place.dir, backup_root);
  auto dir = FolderHandle::open_holding(backup_root, mbox);
  if (!dir) return repair;  // nothing there: the first save makes it, or names what is in its way
  std::string name = mbox.filename();
  auto damage = damage_of(*dir, name, earlier, manifest_written);
  if (!damage || only_older_layout(*dir, name, backup_root, earlier)) return repair;
  std::string shown = decode_modified_utf7(earlier.name), part = name + ".part";
  std::optional<FolderHandle> tracking = tracking_folder(backup_root, place.dir);
  KeptRecords kept;
  if (users_regular_file(*dir, name) && !copy_intact_records(*dir, name, part, earlier, kept) && !kept.empty()) {
    if (!put_repaired(*dir, name, part, tracking, kept, repair.kept_as)) {
      for (const auto& [uid, place] : kept) repair.moved.emplace(uid, place);
      for (const ManifestEntry& e : earlier.entries)
        if (!repair.moved.contains(e.uid)) repair.damaged.insert(e.uid);
      repair.warning = fmt::format(
          "Folder \"{}\": {} {}; it was kept as {}, {} of its {} messages are kept from it and the others are saved "
          "again from the server where it still has them.",
          shown, name, *damage, repair.kept_as, kept.size(), earlier.entries.size());
      return repair;
    }
    dir->remove(part);
    repair.kept_as.clear();
  }
  std::string kept_as;
  bool removed = false;
  if (std::error_code ec = clear_and_unlist(*dir, name, tracking, kept_as, removed)) {
    repair.warning = fmt::format("Folder \"{}\": {} {}, and it could not be kept aside ({}); nothing was saved again.",
                                 shown, name, *damage, ec.message());
    return repair;
  }
  for (const ManifestEntry& e : earlier.entries) repair.damaged.insert(e.uid);
  repair.kept_as = kept_as;
  repair.warning = fmt::format("Folder \"{}\": {} {}{} {} messages are saved again from the server.", shown, name,
                               *damage, cleared_text(removed, kept_as), earlier.entries.size());
  return repair;
}

MboxRepair set_unproven_mbox_aside(const std::filesystem::path& backup_root, const FolderPlace& place,
                                   std::string_view folder) {
  MboxRepair repair;
  std::filesystem::path mbox = mbox_path_for_folder(place.dir, backup_root);
  auto dir = FolderHandle::open_holding(backup_root, mbox);
  struct stat st {};
  std::string name = mbox.filename();
  if (!dir || !dir->status(name, st)) return repair;  // nothing saved there yet
  std::string shown = decode_modified_utf7(folder);
  std::optional<FolderHandle> tracking = tracking_folder(backup_root, place.dir);
  bool removed = false;
  if (std::error_code ec = clear_and_unlist(*dir, name, tracking, repair.kept_as, removed)) {
    repair.warning = fmt::format("Folder \"{}\": {} cannot be held against the last manifest, which could not be "
                                 "read, and it could not be kept aside ({}); its messages are not counted as saved.",
                                 shown, name, ec.message());
    return repair;
  }
  if (repair.kept_as.empty() && !removed) return repair;  // an empty file of the user's: nothing to prove
  repair.warning = fmt::format(
      "Folder \"{}\": {} cannot be held against the last manifest, which could not be read{} messages are saved "
      "again from the server.",
      shown, name, cleared_text(removed, repair.kept_as));
  if (!repair.kept_as.empty()) *repair.warning += " Those it no longer has are only in " + repair.kept_as + ".";
  return repair;
}

}  // namespace korvanta::backup
