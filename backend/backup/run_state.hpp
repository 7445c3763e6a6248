#pragma once
// The state of one backup run, shared by its steps (backup_run.cpp) and its folder pass
// (folder_pass.cpp). Belongs to the run's thread; the workers of a folder pass that serves folders
// side by side work on it under `pass_mutex`.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backup/backup_dir.hpp"
#include "backup/backup_run.hpp"
#include "backup/fetch_layer.hpp"
#include "backup/folder_names.hpp"
#include "backup/folder_run_record.hpp"
#include "backup/manifest.hpp"
#include "backup/message_store.hpp"
#include "backup/reconnect.hpp"
#include "backup/save_failures.hpp"

namespace korvanta::backup {

struct FolderTask {
  std::string source_name;  // searched, sized and fetched on the server
  std::string backup_name;  // names the folder in the backup
  SearchPlan plan;
};

// What the counting pass left for a folder: the plan as its search left it and its verdicts.
struct CountingRecord {
  SearchPlan plan;
  AttachmentDecisions verdicts;
};

class SavedMessages;

// A folder the pass has left while its last messages are still being made durable, so that their
// flush overlaps the next folder's search and first fetches; `saved` takes their outcomes.
struct LeftFolder {
  std::unique_ptr<StoreFolder> folder;
  std::shared_ptr<SavedMessages> saved;
};

// How the run ends when a step ends it early: with a failure, or as a success (a stop).
struct RunEnd {
  Expected<void> result;
};

// The end a worker of the folder pass met while the pass served folders side by side: taken from
// the first worker that meets one, carried out once every worker has stopped.
struct PendingEnd {
  enum class Kind { Abort, Stopped, ConnectionLost } kind;
  Failure failure{""};
};

inline constexpr std::size_t kDroppedRecord = SIZE_MAX;

struct BackupRun;
class SideLane;

// The further connections of a folder pass that serves folders side by side, each with a worker
// of its own: they sign in while the run still counts, serve folders once the pass begins, and
// log out when no folder is left, while the run goes on; the pass does not wait for a connection
// still signing in when it has no folder left (folder_pass.cpp).
class SideLanes {
 public:
  SideLanes(BackupRun& run, std::size_t count);
  // Lets the workers go without serving when the pass has not begun, and waits for their end.
  ~SideLanes();
  SideLanes(const SideLanes&) = delete;
  SideLanes& operator=(const SideLanes&) = delete;

  void begin_pass();
  // Once no folder is left: waits until every worker serving the pass has left the run's state,
  // and lets no other worker enter it.
  void wait_served();
  // After that: adds the counts of fetches of the workers that are done to `into`; rethrows what
  // escaped one of them.
  void collect(FetchState& into);

  // For the workers: waits for the pass; true when the worker is to serve it (it then counts as
  // serving), false when the run ended before the pass or the pass is over.
  bool enter_pass();
  // For the workers: a sign-in the server refused, told once.
  void refused(const Failure& failure);
  // For the workers: done with the run, having served the pass or not (what it fetched and what
  // escaped it are final).
  void done(const SideLane* lane, bool served);

 private:
  enum class Turn { Wait, Serve, Leave };
  void let_go(Turn turn);

  BackupRun& run_;
  std::vector<std::unique_ptr<SideLane>> lanes_;
  std::vector<std::jthread> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Turn turn_ = Turn::Wait;
  bool pass_over_ = false;
  std::size_t serving_ = 0;
  std::set<const SideLane*> done_;  // the workers done with the run
  std::atomic<bool> refusal_told_{false};
};

struct BackupRun {
  BackupRun(const BackupJob& j, BackupJobLink& l, CopyCheck* c) : job(j), link(l), check(c) {}

  const BackupJob& job;
  BackupJobLink& link;
  CopyCheck* check;

  std::filesystem::path root;
  std::optional<BackupFolderLock> lock;
  ExportManifest manifest;
  ExportManifest previous_manifest;  // the manifest the last run left (empty when none)
  ManifestIndex previous;             // its entries by folder and UID
  // When that manifest was written (its file's time): files not written since are unchanged.
  std::optional<std::chrono::nanoseconds> previous_written;
  RunConnection connection;
  std::vector<FolderTask> tasks;
  std::vector<CountingRecord> counting;
  std::vector<std::string> all_names;
  FolderDirs dirs;
  std::vector<FolderRunRecord> records;
  std::vector<std::size_t> record_tasks;  // per record: its task's index, kDroppedRecord once replaced
  std::map<std::string, std::size_t> target_tasks;  // per folder of the manifest: its task's index
  std::unique_ptr<MessageStore> store;
  // Per task: its folder of the store, opened and looked at while the run counted, until the pass
  // takes it (lives no longer than the store).
  std::vector<std::unique_ptr<StoreFolder>> looked_at;
  std::optional<LeftFolder> left_folder;  // lives no longer than the store
  FetchState fetch;
  SaveFailureStreak streak;
  std::uint64_t processed = 0;
  std::uint64_t transferred = 0;
  std::uint32_t folders_begun = 0;
  std::uint32_t saved_since_space_check = 0;
  std::chrono::steady_clock::time_point counting_start;
  // The folder pass: the next task to take; the lock a worker holds while it works on the run's
  // state (it lets go while it waits for the server); the end met while workers run side by side.
  std::size_t next_task = 0;
  std::mutex pass_mutex;
  bool ends_deferred = false;
  std::optional<PendingEnd> pending_end;
  // Last, so that its workers end before anything they use goes.
  std::unique_ptr<SideLanes> side_lanes;

  std::uint64_t elapsed() const;
  // The folder's record for the check, made by the task; answers its index.
  std::size_t add_record(std::size_t task, FolderRunRecord record);
  // The records and the manifest's folders in the order of the tasks, replaced records left out;
  // after the pass, once no saved message is waiting any more.
  void order_by_tasks();
  // Hands out what the folder left last still keeps waiting (waiting for it); the failure that
  // ends the run when one of its messages brought one (saved_messages.cpp).
  std::optional<Failure> settle_left_folder();
  // Whether there is such a folder and it would be settled without a wait.
  bool left_folder_ready() const;
  // Logs out (a failure is ignored), then writes the manifest over what was gathered.
  void logout_and_write_manifest();
  void write_manifest_quietly();
  // The entries of the last manifest that this run did not gather, for the messages whose files
  // are still there (folders not reached, messages gone from the server, renumbered copies).
  void keep_unreached_entries();
  RunEnd abort_with_manifest(Failure failure);
  // The end of a run that the stop request cut short: logout, the manifest over what was gathered,
  // the stop line.
  RunEnd stopped();
  // The end after the server was lost; after the stop request, which ends every wait for the
  // server, it is the stopped() end.
  RunEnd connection_lost(const Failure& failure);

  // Opens the connections beyond the run's own for a pass that serves up to `lanes` folders side
  // by side, each on a connection of its own.
  void open_side_lanes(std::size_t lanes);
  // The folder pass; returns only after its last folder unless it ends the run.
  std::optional<RunEnd> folder_pass();
  // While workers run side by side (ends_deferred), the first end met is kept for later.
  RunEnd keep_for_later(PendingEnd end);
  // The kept end, carried out.
  RunEnd carry_out(const PendingEnd& end);
};

}  // namespace korvanta::backup
