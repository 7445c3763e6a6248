#pragma once
// The live progress of a job: what its workers report and what the page reads by polling.
//
// Writers (the backup engine's job link, the migration runner, the check of the copy) lock the
// record once per update through SharedProgress::update and use the list operations below for
// every line they add; warnings and errors may also be appended directly where a run's own
// closing or failure texts must not be lost to the bound.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/bounded_log.hpp"
#include "common/json.hpp"

namespace korvanta {

inline constexpr std::size_t kVisibleLogCapacity = 500;
inline constexpr std::size_t kVisibleLogDrop = 100;
inline constexpr std::size_t kDebugLogCapacity = 50'000;
inline constexpr std::size_t kDebugLogDrop = 10'000;
inline constexpr std::size_t kWarningCapacity = 500;

struct LiveProgress {
  std::string current_folder;
  std::uint64_t processed_messages = 0;
  std::uint64_t total_messages = 0;
  std::uint64_t transferred_bytes = 0;
  std::uint64_t would_copy_messages = 0;  // a migration's dry run: the messages it would copy
  std::uint64_t copied_messages = 0;      // saved or copied by this run (not those there already)
  std::uint64_t saved_files_read = 0;     // a backup run: its saved files read so far, as it begins
  std::uint64_t elapsed_seconds = 0;  // only ever raised
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  RollingLog log_lines{kVisibleLogCapacity, kVisibleLogDrop};
  RollingLog debug_log{kDebugLogCapacity, kDebugLogDrop};
  bool finished = false;
  std::string folder_counter;
  std::optional<std::string> output_dir;
  // The check of the copy in its JSON form, as the verification module writes it.
  std::optional<Json> verification;
  // A run that lost its server: {"savedMessages", "foldersDone", "foldersNotReached"}, the folders
  // by their names on the server.
  std::optional<Json> interruption;
  // A backup that failed part way (a full disk, a refused write): the folders it saved whole.
  std::optional<std::uint64_t> folders_done;
};

// The visible log: 500 lines, the oldest 100 dropped when full.
void push_log_line(LiveProgress& progress, std::string line);
// The debug log: 50,000 lines, the oldest 10,000 dropped when full.
void push_debug_line(LiveProgress& progress, std::string line);
// Warnings stop at 500; later ones are dropped.
void push_warning(LiveProgress& progress, std::string text);
// Errors likewise stop at 500.
void push_error(LiveProgress& progress, std::string text);

// Raises the stored elapsed seconds to `seconds` when that is larger.
void raise_elapsed(LiveProgress& progress, std::uint64_t seconds);

// The answer of get_live_progress: the record's keys in their fixed order, with an empty debugLog
// (the debug log travels only through get_debug_log).
Json live_progress_json(const LiveProgress& progress);

// The record behind its lock, shared by the job state and the workers that report into it.
class SharedProgress {
 public:
  // Runs `change` on the record under the lock and answers its result. Keep the change short:
  // the page's polls wait for it.
  template <class F>
  auto update(F&& change) {
    std::lock_guard lock(mutex_);
    WakeOnFinish wake{*this};  // after the change, before the lock is released
    return std::forward<F>(change)(record_);
  }

  // Waits until the record says finished or the deadline has passed; answers whether it is finished.
  bool wait_finished(std::chrono::steady_clock::time_point deadline);

 private:
  // Only the finished record is waited for, so only a change that leaves it finished wakes the
  // waiters (a busy job's many updates would each wake them for nothing).
  struct WakeOnFinish {
    SharedProgress& progress;
    ~WakeOnFinish() {
      if (progress.record_.finished) progress.changed_.notify_all();
    }
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  LiveProgress record_;
};

}  // namespace korvanta
