#include "backup/mbox_store.hpp"

#include <utility>

#include "backup/flush_group.hpp"
#include "backup/folder_state.hpp"
#include "backup/mbox_damage.hpp"
#include "backup/mbox_separator.hpp"
#include "backup/mbox_writer.hpp"
#include "common/sha256.hpp"

namespace korvanta::backup {
namespace {

// One folder's MBOX file and the UIDs its list held when the folder was opened. Records are written
// as their messages come and made durable in groups (mbox_writer.hpp, flush_group.hpp); a message
// is handed out as saved once its record and its UID are on the disk.
class MboxFolder : public StoreFolder {
 public:
  // `notice`: what the look at the file the last run left found, taken before the UID list is read;
  // `repair`: what that look repaired, when it did (it lives as long as the store).
  MboxFolder(const std::filesystem::path& root, FolderPlace place, std::string_view name,
             AppendedFiles& appended, std::uint64_t& kept, std::optional<std::string> notice,
             const MboxRepair* repair)
      : root_(root), mbox_path_(mbox_path_for_folder(place.dir, root)), name_(name), notice_(std::move(notice)),
        repair_(repair), tracked_(read_downloaded_uids(root, place, name)), folder_dir_(std::move(place.dir)),
        appended_(appended), kept_(kept) {}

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

  // A group goes out once it is due, and at once after a record that could not be written.
  void save(const MessageToSave& message, const OnSaved& on_saved) override {
    std::string from = mbox_from_line(message.envelope->sender, message.envelope->date);
    MboxFolderFiles files{root_, mbox_path_, folder_dir_};
    auto record = save_message_and_record_uid(writer_, files, from, message.bytes, message.uid);
    Waiting& w = waiting_.emplace_back(Waiting{message.uid, message.position, message.bytes.size(), std::move(record)});
    group_.add(message.bytes.size());
    if (!w.record || group_.due()) hand_out(on_saved);
  }

  void settle(const OnSaved& on_saved) override { hand_out(on_saved); }

 private:
  // A message whose record was written, or failed, and waits for its group's commit.
  struct Waiting {
    std::uint32_t uid;
    std::size_t position;
    std::uint64_t size;
    Expected<MboxAppendInfo> record;
  };

  // Commits the group, then hands out its messages in their order until the loop asks to stop:
  // the messages after that are kept in the file, and listed, all the same.
  void hand_out(const OnSaved& on_saved) {
    Expected<void> committed = writer_ ? writer_->commit() : Expected<void>();
    std::vector<Waiting> group = std::exchange(waiting_, {});
    group_.clear();
    for (Waiting& w : group)
      if (!on_saved(outcome_of(w, committed))) return;
  }

  SaveOutcome outcome_of(Waiting& w, const Expected<void>& committed) {
    if (!w.record) return SaveOutcome{w.uid, w.position, w.record.failure()};
    if (!committed) return SaveOutcome{w.uid, w.position, committed.failure()};
    if (!mine_) mine_ = &appended_.of(name_, mbox_path_);
    const MboxAppendInfo& info = *w.record;
    mine_->add(info.record_offset, info.record_len, info.record_sha256);
    return SaveOutcome{w.uid, w.position,
                       ManifestEntry{w.uid, w.size, info.message_sha256,
                                     PackedPlace(info.record_offset, info.record_len, info.quote_offsets)}};
  }

  const std::filesystem::path& root_;
  std::filesystem::path mbox_path_;
  std::string name_;
  std::optional<std::string> notice_;
  const MboxRepair* repair_;
  std::unordered_set<std::uint64_t> tracked_;
  DirPath folder_dir_;
  AppendedFiles& appended_;
  MboxAppended* mine_ = nullptr;  // this folder's file's records, once it has one
  std::uint64_t& kept_;
  std::optional<MboxWriter> writer_;
  std::vector<Waiting> waiting_;
  FlushGroup group_;
};

}  // namespace

std::pair<std::optional<std::string>, const MboxRepair*> MboxStore::look_at_earlier_file(std::string_view name,
                                                                                       const FolderPlace& place) {
  if (!earlier_.manifest) return {};
  std::lock_guard lock(looked_mutex_);
  auto [looked, first] = looked_at_.try_emplace(std::string(name));
  if (!first) return {std::nullopt, &looked->second};
  cut_unlisted_records(root_, mbox_path_for_folder(place.dir, root_), place.dir);
  if (earlier_.unreadable && *earlier_.unreadable) {
    looked->second = set_unproven_mbox_aside(root_, place, name);
    return {looked->second.warning, &looked->second};
  }
  for (const FolderManifest& f : earlier_.manifest->folders)
    if (f.name == name) looked->second = set_damaged_mbox_aside(root_, place, f, earlier_.written);
  return {looked->second.warning, &looked->second};
}

std::unique_ptr<StoreFolder> MboxStore::open_folder(std::string_view name, FolderPlace place) {
  auto [notice, repair] = look_at_earlier_file(name, place);
  return std::make_unique<MboxFolder>(root_, std::move(place), name, appended_, kept_, std::move(notice), repair);
}

}  // namespace korvanta::backup
