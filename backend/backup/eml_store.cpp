#include "backup/eml_store.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "backup/early_readings.hpp"
#include "backup/eml_dir.hpp"
#include "backup/eml_files.hpp"
#include "backup/flush_group.hpp"
#include "backup/message_files.hpp"
#include "common/file_io.hpp"
#include "common/file_times.hpp"
#include "common/hex.hpp"
#include "common/modified_utf7.hpp"
#include "common/regular_file.hpp"
#include "common/sha256.hpp"
#include "common/tasks.hpp"

namespace korvanta::backup {
namespace {

// What a look at a message's EML file found. Its state is not kept: only whether it was the state
// the file's early reading found, which no later look finds again once a look did not (its change
// time only moves on).
struct EmlFile {
  bool saved = false;          // a regular file of at least one byte
  bool as_read_early = false;  // in the state in which its early reading read it
};

// A file a directory names, and what a look at it found.
struct FoundFile {
  std::uint64_t uid = 0;
  EmlFile file;
};

// One folder's EML files. Files are written as their messages arrive and made durable in groups
// (flush_group.hpp); each file gets its final name, and its manifest entry, only after the flush
// of its group. Files wait open until then.
class EmlFolder : public StoreFolder {
 public:
  // `manifest_written`: when the last manifest was written, after which no finished run sets a file aside.
  EmlFolder(const std::filesystem::path& root, DirPath folder_dir, std::string_view name, const EarlyReadings* early,
            TaskPool& pool, TaskPool& flusher, std::optional<std::chrono::nanoseconds> manifest_written)
      : root_(root), folder_dir_(std::move(folder_dir)), open_dir_(root, root / to_path(folder_dir_)),
        shown_(decode_modified_utf7(name)), manifest_written_(manifest_written), early_(early), pool_(pool),
        flusher_(flusher) {}
  // No thread still works on what is dropped; files renamed but not handed out are taken away.
  ~EmlFolder() override {
    pool_.wait();
    flusher_.wait();
    refused_ = true;
    hand_out([](const SaveOutcome&) { return false; });
  }

  bool holds(std::uint64_t uid) const override { return look_at(uid).saved; }
  void look_at_held() override { look_once(); }

  std::vector<std::uint64_t> held_uids() const override {
    look_once();
    std::vector<std::uint64_t> uids;
    for (const FoundFile& f : *found_)
      if (f.file.saved) uids.push_back(f.uid);
    return uids;
  }

  // The file is read and hashed (or its early reading taken) and held against its entry in the
  // last manifest: a file that no longer matches is moved aside, for its message to be fetched
  // again.
  std::optional<HeldMessage> held(std::uint64_t uid, const ManifestEntry* earlier) override {
    EmlFile file = look_at(uid);
    if (!file.saved) return std::nullopt;
    std::optional<ManifestEntry> now = reading_of(uid, file);
    if (!now) return HeldMessage{};
    if (!earlier) return HeldMessage{std::move(now)};
    if (same_copy(*now, *earlier)) return HeldMessage{*earlier};
    HeldMessage aside = set_aside_held(uid);
    if (aside.not_set_aside) aside.entry = *earlier;
    return aside;
  }

  HeldMessage set_aside_held(std::uint64_t uid) override {
    std::string aside;
    if (std::error_code ec = open_dir_.set_aside(eml_file_name(uid), aside))
      return HeldMessage{std::nullopt, false, {}, ec.message()};
    if (EmlFile* found = found_file(uid)) *found = EmlFile{};
    saved_now_.erase(uid);
    return HeldMessage{std::nullopt, true, aside, std::nullopt};
  }

  // Names the files set aside since the last manifest was written: the run that set them aside
  // ended before it wrote its manifest (it was killed, say), so no report told of them.
  std::optional<std::string> take_notice() override {
    if (!manifest_written_ || std::exchange(told_, true)) return std::nullopt;
    look_once();
    std::vector<std::string> names;
    for (const std::string& name : set_aside_found_) {
      struct stat st {};
      if (open_dir_.stat_file(name, st) == 0 && nanoseconds_of(st.st_ctim) > *manifest_written_) names.push_back(name);
    }
    if (names.empty()) return std::nullopt;
    std::sort(names.begin(), names.end());
    return fmt::format("Folder \"{}\": a run that did not finish kept {} aside, saved files that no longer matched "
                       "their checksums; their messages are saved again from the server where it still has them.",
                       shown_, fmt::join(names, ", "));
  }

  bool matches(std::uint64_t uid, const ManifestEntry& recorded) const override {
    EmlFile file = file_state(uid);
    std::optional<ManifestEntry> now = file.saved ? reading_of(uid, file) : std::nullopt;
    return now && same_copy(*now, recorded);
  }

  // The file is written and its checksum taken on the store's threads. A group that is due is
  // flushed in the background while the next one fills; the one flushed before it is handed out.
  void save(const MessageToSave& message, const OnSaved& on_saved) override {
    if (!filling_) filling_ = std::make_unique<Group>();
    Group& g = *filling_;
    g.count.add(message.bytes.size());
    Pending& p = g.items.emplace_back(message.uid, message.position, std::string(message.bytes));
    write(g, p);
    // A due group waits while the one before it is still being flushed, up to its limit: the
    // slower the disk, the fewer and larger the flushes.
    if (g.count.full() || (g.count.due() && !flush_running())) hand_over(on_saved);
  }

  void settle(const OnSaved& on_saved) override {
    begin_settle();
    hand_out(on_saved);
  }

  void begin_settle() override {
    if (!filling_) return;
    Group& g = *flushing_.emplace_back(std::move(filling_));
    flusher_.submit([this, &g] { flush(g); });
  }

  bool settles_at_once() const override { return !filling_ && !flush_running(); }

 private:
  // A message handed to save(): its file once written (still under its temporary name), and what
  // the flush made of it.
  struct Pending {
    Pending(std::uint32_t u, std::size_t pos, std::string b) : uid(u), position(pos), bytes(std::move(b)) {}
    std::uint32_t uid;
    std::size_t position;
    std::string bytes;  // until written
    std::uint64_t size = 0;
    Digest sha256{};
    std::optional<Expected<PendingEml>> file;
    std::optional<Expected<void>> finished;
  };

  // Messages made durable together.
  struct Group {
    std::deque<Pending> items;  // stable places for the threads that fill them
    FlushGroup count;
    std::size_t unwritten = 0;
    std::atomic<bool> flushed{false};
    std::mutex mutex;
    std::condition_variable all_written;

    void expect_one() {
      std::lock_guard lock(mutex);
      ++unwritten;
    }
    void mark_written() {
      std::lock_guard lock(mutex);
      if (--unwritten == 0) all_written.notify_all();
    }
    void wait_until_written() {
      std::unique_lock lock(mutex);
      all_written.wait(lock, [this] { return unwritten == 0; });
    }
  };

  // Writes the message's file and takes its checksum on the store's threads, once the folder's
  // directory is open.
  void write(Group& g, Pending& p) {
    Expected<std::shared_ptr<const FolderHandle>> dir = writing_dir();
    if (!dir) {
      p.file.emplace(dir.failure());
      return;
    }
    g.expect_one();
    pool_.submit([this, &g, &p, dir = std::move(dir.value())] {
      p.file.emplace(write_eml_part(dir, root_, p.uid, p.bytes));
      p.sha256 = sha256_digest(p.bytes);
      p.size = p.bytes.size();
      p.bytes = std::string();
      g.mark_written();
    });
  }

  // The folder's directory that the files are written into: opened at the first save that can
  // open it (every save tries until one does), then held for the run's saves.
  Expected<std::shared_ptr<const FolderHandle>> writing_dir() {
    if (writing_dir_) return writing_dir_;
    auto opened = open_eml_dir(root_, folder_dir_);
    if (opened) writing_dir_ = opened.value();
    return opened;
  }

  // The flushes run in the order they were begun.
  bool flush_running() const { return !flushing_.empty() && !flushing_.back()->flushed; }

  // Hands out the groups flushed so far and starts the flush of the filling one.
  void hand_over(const OnSaved& on_saved) {
    hand_out(on_saved);
    begin_settle();
  }

  // One flush of the volume for every file of the group, then each file renamed to its final name.
  void flush(Group& g) {
    g.wait_until_written();
    bool any = std::any_of(g.items.begin(), g.items.end(), [](const Pending& p) { return static_cast<bool>(*p.file); });
    bool synced = any && open_dir_.sync_volume();
    for (Pending& p : g.items)
      if (*p.file) p.finished = (*p.file)->finish(root_, synced);
    g.flushed = true;
  }

  // The outcomes of the flushed group go out in the order of the messages. Once the loop asks to
  // stop, each file renamed but not handed out is taken away again, so that the folder holds only
  // files the manifest names.
  void hand_out(const OnSaved& on_saved) {
    flusher_.wait();
    for (; !flushing_.empty(); flushing_.pop_front())
      for (Pending& p : flushing_.front()->items) {
        if (refused_) {
          take_back(p);
          continue;
        }
        SaveOutcome outcome = outcome_of(p);
        if (outcome.entry) saved_now_.insert(p.uid);
        refused_ = !on_saved(outcome);
      }
  }

  SaveOutcome outcome_of(const Pending& p) const {
    if (!*p.file) return SaveOutcome{p.uid, p.position, p.file->failure()};
    if (!*p.finished) return SaveOutcome{p.uid, p.position, p.finished->failure()};
    return SaveOutcome{p.uid, p.position, ManifestEntry{p.uid, p.size, p.sha256}};
  }

  void take_back(const Pending& p) const {
    if (*p.file && *p.finished) open_dir_.remove(eml_file_name(p.uid));
  }

  static bool same_copy(const ManifestEntry& a, const ManifestEntry& b) {
    return a.sha256 == b.sha256 && a.size_bytes == b.size_bytes;
  }

  // The size and checksum of the UID's file as `file` found it: its early reading when the file was
  // in the state it was read in, else the file read now.
  std::optional<ManifestEntry> reading_of(std::uint64_t uid, const EmlFile& file) const {
    if (const EarlyReading* early = file.as_read_early ? early_reading(uid) : nullptr)
      return ManifestEntry{uid, early->state.size, early->sha256};
    thread_local std::string bytes;
    if (open_dir_.read_file(eml_file_name(uid), bytes)) return std::nullopt;
    return ManifestEntry{uid, bytes.size(), sha256_digest(bytes)};
  }

  // What the file system says of the UID's file: for a file saved in this run as it is now, for
  // the others as the first look at the folder found them.
  EmlFile look_at(std::uint64_t uid) const {
    if (saved_now_.contains(uid)) return file_state(uid);
    const EmlFile* found = found_file(uid);
    return found ? *found : EmlFile{};
  }

  // The file looked at now: the early readings are waited for, and held against what it is now.
  EmlFile file_state(std::uint64_t uid) const {
    struct stat st {};
    if (open_dir_.stat_file(eml_file_name(uid), st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 1) return {};
    const EarlyReading* early = early_reading(uid);
    return {true, early && early->state == state_of(st)};
  }

  const EarlyReading* early_reading(std::uint64_t uid) const {
    if (!early_) return nullptr;
    std::call_once(early_looked_up_, [this] { early_files_ = early_->readings_in(open_dir_); });
    return early_files_ ? EarlyReadings::reading_of(*early_files_, uid) : nullptr;
  }

  // The files the directory names, each looked at once, side by side, at the first need.
  void look_once() const {
    if (!found_) look_at_together(pool_, {this});
  }

  // What the first look found of the UID's file, where the directory named it.
  EmlFile* found_file(std::uint64_t uid) const {
    look_once();
    auto it = std::lower_bound(found_->begin(), found_->end(), uid,
                               [](const FoundFile& f, std::uint64_t u) { return f.uid < u; });
    return it == found_->end() || it->uid != uid ? nullptr : &it->file;
  }

 public:
  // The files the folders' directories name, all looked at side by side in one go.
  static void look_at_together(TaskPool& pool, const std::vector<const EmlFolder*>& folders) {
    std::vector<std::size_t> ends;  // per folder: where its files end among all of them
    std::size_t all = 0;
    for (const EmlFolder* f : folders) {
      std::vector<FoundFile>& found = f->found_.emplace();
      std::vector<std::uint64_t> uids = f->open_dir_.named_uids(&f->set_aside_found_);
      found.reserve(uids.size());
      for (std::uint64_t uid : uids) found.push_back({uid, {}});
      ends.push_back(all += found.size());
    }
    for_each_index(pool, all, [&](std::size_t i) {
      std::size_t k = std::upper_bound(ends.begin(), ends.end(), i) - ends.begin();
      FoundFile& file = (*folders[k]->found_)[i - (k == 0 ? 0 : ends[k - 1])];
      file.file = folders[k]->file_state(file.uid);
    });
  }

 private:

  const std::filesystem::path& root_;
  DirPath folder_dir_;
  EmlDir open_dir_;
  std::string shown_;
  std::optional<std::chrono::nanoseconds> manifest_written_;
  bool told_ = false;
  mutable std::vector<std::string> set_aside_found_;  // the damaged files set aside, as the first look found them
  // The files the directory named at the first look, by ascending UID, with what that look found.
  mutable std::optional<std::vector<FoundFile>> found_;
  std::unordered_set<std::uint64_t> saved_now_;  // files this run gave their final name
  const EarlyReadings* early_;  // may be none
  mutable std::once_flag early_looked_up_;
  mutable const std::vector<EarlyReadings::Reading>* early_files_ = nullptr;  // the early readings of the folder
  TaskPool& pool_;
  TaskPool& flusher_;
  std::shared_ptr<const FolderHandle> writing_dir_;  // none until a save opened it
  std::unique_ptr<Group> filling_;
  std::deque<std::unique_ptr<Group>> flushing_;  // flushed or being flushed, oldest first
  bool refused_ = false;  // the loop asked to stop taking outcomes
};

}  // namespace

std::unique_ptr<StoreFolder> EmlStore::open_folder(std::string_view name, FolderPlace place) {
  return std::make_unique<EmlFolder>(root_, std::move(place.dir), name, early_.get(), *pool_, *flusher_,
                                     manifest_written_);
}

std::vector<std::unique_ptr<StoreFolder>> EmlStore::open_looked_at(const std::vector<NamedPlace>& named) {
  std::vector<std::unique_ptr<StoreFolder>> opened;
  std::vector<const EmlFolder*> folders;
  for (const NamedPlace& f : named) {
    auto folder =
        std::make_unique<EmlFolder>(root_, f.place.dir, f.name, early_.get(), *pool_, *flusher_, manifest_written_);
    folders.push_back(folder.get());
    opened.push_back(std::move(folder));
  }
  EmlFolder::look_at_together(*pool_, folders);
  return opened;
}

}  // namespace korvanta::backup
