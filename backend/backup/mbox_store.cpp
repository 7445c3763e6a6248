#include "backup/mbox_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "backup/folder_state.hpp"
#include "backup/message_files.hpp"
#include "backup/mbox_damage.hpp"
#include "backup/mbox_separator.hpp"
#include "common/folder_handle.hpp"
#include "common/sha256.hpp"

namespace korvanta::backup {
namespace {

// Takes the record out of the MBOX file again after its UID could not be recorded.
Failure take_record_out(const std::filesystem::path& backup_root, const MboxAppendInfo& info, Failure failure) {
  std::error_code ec;
  auto dir = FolderHandle::open_holding(backup_root, info.mbox_path, false, &ec);
  OwnedFd file;
  if (dir) ec = dir->open_file(info.mbox_path.filename(), O_WRONLY, false, file);
  bool ok = dir && !ec && ::ftruncate(file.get(), static_cast<off_t>(info.record_offset)) == 0 &&
            ::fsync(file.get()) == 0;
  if (dir && !ec && !ok) ec.assign(errno, std::generic_category());
  std::string why = dir ? ec.message() : dir.failure().text;
  if (!ok) failure.text += " (and the message could not be taken out of the MBOX file again: " + why + ")";
  return failure;
}

// One folder's MBOX file and the UIDs its list held when the folder was opened.
class MboxFolder : public StoreFolder {
 public:
  // `notice`: what the look at the file the last run left found, taken before the UID list is read;
  // `repair`: what that look repaired, when it did (it lives as long as the store).
  MboxFolder(const std::filesystem::path& root, const FolderDirs& dirs, std::string_view name,
             std::vector<MboxAppendRecord>& appended, std::uint64_t& kept, std::optional<std::string> notice,
             const MboxRepair* repair)
      : root_(root), dirs_(dirs), name_(name), notice_(std::move(notice)), repair_(repair),
        tracked_(read_downloaded_uids(root, dirs, name)), appended_(appended), kept_(kept) {}

  std::optional<std::string> take_notice() override { return std::exchange(notice_, std::nullopt); }

  bool holds(std::uint64_t uid) const override { return tracked_.contains(uid); }

  // The file cannot be read back message by message, so a held message keeps the entry of the
  // last manifest, or gets one without content.
  std::optional<HeldMessage> held(std::uint64_t uid, const ManifestEntry* earlier) override {
    if (!holds(uid)) return std::nullopt;
    kept_ += 1;
    return HeldMessage{earlier ? kept_entry(*earlier) : ManifestEntry{uid, 0, sha256_digest("")}, false};
  }

  ManifestEntry kept_entry(const ManifestEntry& recorded) const override {
    ManifestEntry entry = recorded;
    if (!repair_) return entry;
    if (auto moved = repair_->moved.find(recorded.uid); moved != repair_->moved.end()) entry.mbox = moved->second;
    return entry;
  }

  std::optional<std::string> set_aside_copy(std::uint64_t uid) const override {
    if (!repair_ || repair_->kept_as.empty() || !repair_->damaged.contains(uid)) return std::nullopt;
    return repair_->kept_as;
  }

  // Each record is on the disk once written, so every message is settled at once.
  void save(const MessageToSave& message, const OnSaved& on_saved) override {
    std::string from = mbox_from_line(message.envelope->sender, message.envelope->date);
    auto saved = save_message_and_record_uid(root_, dirs_, name_, from, message.bytes, message.uid);
    if (!saved) {
      on_saved(SaveOutcome{message.uid, message.position, saved.failure()});
      return;
    }
    appended_.push_back(MboxAppendRecord{name_, *saved});
    ManifestEntry entry{message.uid, message.bytes.size(), EntryChecksum(saved->message_sha256),
                        MboxPlace{saved->record_offset, saved->record_len, saved->quote_offsets}};
    on_saved(SaveOutcome{message.uid, message.position, std::move(entry)});
  }

  void settle(const OnSaved&) override {}

 private:
  const std::filesystem::path& root_;
  const FolderDirs& dirs_;
  std::string name_;
  std::optional<std::string> notice_;
  const MboxRepair* repair_;
  std::unordered_set<std::uint64_t> tracked_;
  std::vector<MboxAppendRecord>& appended_;
  std::uint64_t& kept_;
};

}  // namespace

Expected<MboxAppendInfo> save_message_and_record_uid(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                                     std::string_view imap_name, std::string_view from_text,
                                                     std::string_view bytes, std::uint64_t uid) {
  auto appended = append_to_mbox(backup_root, dirs, imap_name, from_text, bytes);
  if (!appended) return appended;
  std::error_code ec;
  auto dir = FolderHandle::open(backup_root, to_path(folder_dir_for(dirs, imap_name)), true, &ec);
  if (!dir)
    return take_record_out(backup_root, *appended, io_failure("Failed to create UID tracking dir", backup_root, ec, dir.failure()));
  OwnedFd file;
  if ((ec = dir->open_to_change(kDownloadedUidsFile, O_WRONLY | O_APPEND, true, file)))
    return take_record_out(backup_root, *appended, io_failure("Failed to open UID tracking file", backup_root,
                                                 dir->path_of(kDownloadedUidsFile), ec));
  int fd = file.get();
  std::string line = std::to_string(uid) + "\n";
  ssize_t written = ::write(fd, line.data(), line.size());
  if (written != static_cast<ssize_t>(line.size())) ec.assign(written < 0 ? errno : ENOSPC, std::generic_category());
  file.close();
  if (ec) return take_record_out(backup_root, *appended, io_failure("Failed to write UID", backup_root, ec));
  return appended;
}

std::pair<std::optional<std::string>, const MboxRepair*> MboxStore::look_at_earlier_file(std::string_view name) {
  if (!earlier_.manifest) return {};
  std::lock_guard lock(looked_mutex_);
  auto [looked, first] = looked_at_.try_emplace(std::string(name));
  if (!first) return {std::nullopt, &looked->second};
  for (const FolderManifest& f : earlier_.manifest->folders)
    if (f.name == name) looked->second = set_damaged_mbox_aside(root_, dirs_, f, earlier_.written);
  return {looked->second.warning, &looked->second};
}

std::unique_ptr<StoreFolder> MboxStore::open_folder(std::string_view name) {
  auto [notice, repair] = look_at_earlier_file(name);
  return std::make_unique<MboxFolder>(root_, dirs_, name, appended_, kept_, std::move(notice), repair);
}

}  // namespace korvanta::backup
