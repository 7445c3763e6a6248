#pragma once
// What the folder pass of a backup run gathers: the folders' records, the manifest, the counts of
// saved messages, the folder map (renumbered folders get copies in the pass), the folder left while its last messages
// are made durable, and the end a worker met. The workers of a pass that serves folders side by side share it; each
// reaches it only through a turn (RunTurn) that holds its lock, and lets the turn go while it waits for the server. The
// run's store is worked on only under a turn as well.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backup/earlier_entries.hpp"
#include "backup/folder_names.hpp"
#include "backup/folder_run_record.hpp"
#include "backup/manifest.hpp"
#include "backup/message_store.hpp"
#include "backup/save_failures.hpp"
#include "common/expected.hpp"

namespace korvanta::backup {

class SavedMessages;

// A folder the pass has left while its last messages are still being made durable, so that their
// flush overlaps the next folder's search and first fetches; `saved` takes their outcomes.
struct LeftFolder {
  std::unique_ptr<StoreFolder> folder;
  std::shared_ptr<SavedMessages> saved;
};

// The end a worker of the folder pass met while the pass served folders side by side: taken from
// the first worker that meets one, carried out once every worker has stopped.
struct PendingEnd {
  enum class Kind { Abort, Stopped, ConnectionLost } kind;
  Failure failure{FailureKind::Other};
};

class RunLedger {
 public:
  class Turn;

  RunLedger() = default;
  RunLedger(const RunLedger&) = delete;
  RunLedger& operator=(const RunLedger&) = delete;

  void set_manifest(const Turn& turn, ExportManifest manifest);
  // Takes the manifest out, for its writing at the end of the run.
  ExportManifest take_manifest(const Turn& turn);
  // Lends the folders' places in the backup to `use` for the call only: what it answers is given
  // by value, never as a reference into them. The run's store is given each folder's place
  // (folder_place) by value.
  template <class F>
  auto with_dirs(const Turn& turn, F&& use) {
    check(turn);
    return std::forward<F>(use)(dirs_);
  }
  // A copy of the folders' places, for work that goes on away from the turn.
  FolderDirs dirs_copy(const Turn& turn) const {
    check(turn);
    return dirs_;
  }

  // The next of `tasks` folders to take, none once they are all taken or an end is kept.
  std::optional<std::size_t> next_task(const Turn& turn, std::size_t tasks);
  // Counts a folder begun; answers how many are.
  std::uint32_t begin_folder(const Turn& turn);

  // The folder's record for the check, made by the task; answers its index.
  std::size_t add_record(const Turn& turn, std::size_t task, FolderRunRecord record);
  // Lends record `index` to `use` for the call only: what it answers is given by value.
  template <class F>
  auto with_record(const Turn& turn, std::size_t index, F&& use) {
    check(turn);
    return std::forward<F>(use)(records_[index]);
  }
  // Takes the records out, for the check at the end of the run.
  std::vector<FolderRunRecord> take_records(const Turn& turn);
  // A record replaced by another (its folder was searched again): left out of the ordered records.
  void drop_record(const Turn& turn, std::size_t index);
  // The folder of the manifest that the task saves to, and how many messages its search found:
  // the room its entries take is made once, at its first.
  void note_target(const Turn& turn, const std::string& folder, std::size_t task, std::size_t found);
  // The records and the manifest's folders in the order of the tasks, replaced records left out;
  // after the pass, once no saved message is waiting any more.
  void order_by_tasks(const Turn& turn);

  // The last run's entries, which the pass holds saved files against; an entry the run gathers
  // again (of the same folder and UID, held or saved anew) is let go.
  void set_earlier(const Turn& turn, EarlierEntries earlier);
  const ManifestEntry* earlier_entry(const Turn& turn, std::string_view folder, FileUid uid) const;
  // Puts the last run's entries not let go back into `manifest`, the one they were taken from.
  void give_back_earlier(const Turn& turn, ExportManifest& manifest);

  // A message the backup holds already, under record `index`: its entry (when its copy can be
  // read) goes to the manifest; it counts as processed.
  void keep_held(const Turn& turn, std::size_t index, std::string_view folder, std::uint32_t uid,
                 const std::optional<ManifestEntry>& entry);
  // A message saved now, under record `index`; answers whether the free space is to be checked.
  bool keep_saved(const Turn& turn, std::size_t index, std::string_view folder, std::uint32_t uid, ManifestEntry entry);
  void space_checked(const Turn& turn);
  // Counts a failed save of the folder in the run's streak of failures: what the run does next.
  SaveFailureDecision note_failed_save(const Turn& turn, std::string_view folder);
  std::uint64_t processed(const Turn& turn) const;
  // The messages saved now, in this run (not those the backup held already).
  std::uint64_t saved(const Turn& turn) const;
  // Per task: whether its folder was searched and every message found is in the backup or empty.
  std::vector<bool> folders_done(const Turn& turn, std::size_t tasks) const;
  std::uint64_t transferred(const Turn& turn) const;

  void leave_folder(const Turn& turn, LeftFolder left);
  // Whether there is a left folder and it would be settled without a wait.
  bool left_folder_ready(const Turn& turn) const;
  // Hands out what the folder left last still keeps waiting (waiting for it); the failure that
  // ends the run when one of its messages brought one.
  std::optional<Failure> settle_left_folder(Turn& turn);
  // Drops the left folder with what it keeps waiting.
  void drop_left_folder(const Turn& turn);

  // While workers run side by side, the first end met is kept for later.
  void defer_ends(const Turn& turn, bool deferred);
  bool ends_deferred(const Turn& turn) const;
  void keep_end(const Turn& turn, PendingEnd end);
  std::optional<PendingEnd> pending_end(const Turn& turn) const;

 private:
  static constexpr std::size_t kDropped = SIZE_MAX;

  void check(const Turn& turn) const;
  void add_entry(std::string_view folder, ManifestEntry entry);

  std::mutex mutex_;
  ExportManifest manifest_;
  EarlierEntries earlier_;
  FolderDirs dirs_;
  std::vector<FolderRunRecord> records_;
  std::vector<std::size_t> record_tasks_;            // per record: its task's index, kDropped once replaced
  std::map<std::string, std::size_t> target_tasks_;  // per folder of the manifest: its task's index
  std::map<std::string, std::size_t, std::less<>> found_;  // per folder of the manifest: the messages found
  std::size_t next_task_ = 0;
  std::uint32_t folders_begun_ = 0;
  SaveFailureStreak streak_;
  std::uint64_t processed_ = 0;
  std::uint64_t saved_ = 0;
  std::uint64_t transferred_ = 0;
  std::uint32_t saved_since_space_check_ = 0;
  std::optional<LeftFolder> left_folder_;  // lives no longer than the store
  bool ends_deferred_ = false;
  std::optional<PendingEnd> pending_end_;
};

// A worker's hold on the ledger: held while the worker works on what the pass gathers, let go
// while it waits for the server.
class RunLedger::Turn {
 public:
  explicit Turn(RunLedger& ledger) : ledger_(ledger), lock_(ledger.mutex_) {}
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

  // Lets go of the ledger while `work` runs.
  template <class F>
  decltype(auto) waiting(F&& work) {
    lock_.unlock();
    Again again{lock_};
    return std::forward<F>(work)();
  }

  // For a step that a wait calls back into (it works under the turn again).
  template <class F>
  decltype(auto) holding(F&& work) {
    if (lock_.owns_lock()) return std::forward<F>(work)();
    lock_.lock();
    Later later{lock_};
    return std::forward<F>(work)();
  }

  bool holds(const RunLedger& ledger) const { return &ledger == &ledger_ && lock_.owns_lock(); }

 private:
  struct Again {
    std::unique_lock<std::mutex>& lock;
    ~Again() { lock.lock(); }
  };
  struct Later {
    std::unique_lock<std::mutex>& lock;
    ~Later() { lock.unlock(); }
  };
  const RunLedger& ledger_;
  std::unique_lock<std::mutex> lock_;
};

using RunTurn = RunLedger::Turn;

inline void RunLedger::check([[maybe_unused]] const Turn& turn) const { assert(turn.holds(*this)); }

}  // namespace korvanta::backup
