/*
 * Merges each progress update of a run into one record under a mutex, so that a test can read the
 * outcome or step in while the run goes on. Optional values replace what the record holds, absent
 * ones leave it alone, and lists only grow. The after_update hook runs with the mutex held: it
 * must work on the record it is given, since a call to progress() or update() from it would lock
 * the same non-recursive mutex again.
 */
#pragma once
// A job link for tests: keeps every update in a plain record, without bounds.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backup/progress.hpp"

namespace korvanta::backup {

struct RecordedProgress {
  std::optional<std::string> output_dir;
  std::string current_folder, folder_counter;
  std::uint64_t processed = 0, total = 0, transferred = 0, elapsed = 0, copied = 0;
  std::optional<std::uint64_t> folders_done;
  std::vector<std::uint64_t> files_read;  // each count of saved files read that was told
  std::vector<std::string> log_lines, debug_lines, warnings, errors;
  std::optional<Json> verification;
  std::optional<Json> interruption;
  bool finished = false;
};

class RecordingJob : public BackupJobLink {
 public:
  void update(const ProgressUpdate& u) override {
    std::lock_guard lock(mutex_);
    if (u.output_dir) p_.output_dir = u.output_dir;
    if (u.current_folder) p_.current_folder = *u.current_folder;
    if (u.folder_counter) p_.folder_counter = *u.folder_counter;
    if (u.processed_messages) p_.processed = *u.processed_messages;
    if (u.copied_messages) p_.copied = *u.copied_messages;
    if (u.folders_done) p_.folders_done = u.folders_done;
    if (u.saved_files_read) p_.files_read.push_back(*u.saved_files_read);
    if (u.total_messages) p_.total = *u.total_messages;
    if (u.transferred_bytes) p_.transferred = *u.transferred_bytes;
    if (u.elapsed_seconds) p_.elapsed = *u.elapsed_seconds;
    p_.log_lines.insert(p_.log_lines.end(), u.log_lines.begin(), u.log_lines.end());
    p_.debug_lines.insert(p_.debug_lines.end(), u.debug_lines.begin(), u.debug_lines.end());
    p_.warnings.insert(p_.warnings.end(), u.warnings.begin(), u.warnings.end());
    // Both kinds of warning share one list, the plain ones behind the others of the same update.
    p_.warnings.insert(p_.warnings.end(), u.plain_warnings.begin(), u.plain_warnings.end());
    p_.errors.insert(p_.errors.end(), u.errors.begin(), u.errors.end());
    if (u.verification) p_.verification = u.verification;
    if (u.interruption) p_.interruption = u.interruption;
    if (u.finish_with_elapsed) {
      // The finish can't turn the time back: with 12 s recorded and 10 s given, 12 stays.
      p_.elapsed = std::max(p_.elapsed, *u.finish_with_elapsed);
      p_.finished = true;
    }
    // The record already holds the update here, so a hook that throws loses nothing; the guard
    // frees the mutex as the exception passes to the caller of update().
    if (after_update) after_update(p_);
  }
  bool stop_requested() const override { return stop.load(); }
  // `stop` itself, without a share in its ownership.
  StopToken stop_token() const override { return StopToken(std::shared_ptr<void>(), &stop); }
  std::uint64_t elapsed_since_start() const override { return 0; }
  void clear_running() override { running = false; }

  RecordedProgress progress() {
    std::lock_guard lock(mutex_);
    return p_;
  }

  // Atomic because it is read without the mutex. Stop tokens point straight at it, so the link
  // must outlive them.
  std::atomic<bool> stop{false};
  std::atomic<bool> running{true};
  // Called under the record's lock after each update (a test may set `stop` from it).
  std::function<void(const RecordedProgress&)> after_update;

 private:
  std::mutex mutex_;
  RecordedProgress p_;
};

}  // namespace korvanta::backup
