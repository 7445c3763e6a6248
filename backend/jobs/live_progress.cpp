/*
 * Holds the list and time operations on a progress record, the wait for its finish and its JSON
 * form. The two logs roll, losing their oldest lines, whereas warnings and errors keep the
 * earliest entries and refuse later ones. Apart from wait_finished nothing here locks, so a shared
 * record must be changed or read inside SharedProgress::update.
 */
#include "jobs/live_progress.hpp"

#include <algorithm>

namespace korvanta {

void push_log_line(LiveProgress& progress, std::string line) { progress.log_lines.push(std::move(line)); }

void push_debug_line(LiveProgress& progress, std::string line) { progress.debug_log.push(std::move(line)); }

void push_warning(LiveProgress& progress, std::string text) {
  push_capped(progress.warnings, std::move(text), kWarningCapacity);
}

void push_error(LiveProgress& progress, std::string text) {
  push_capped(progress.errors, std::move(text), kWarningCapacity);
}

bool SharedProgress::wait_finished(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  // The condition is tested before the first wait, so an already finished record answers at once,
  // and a spurious wake-up just waits on. At the deadline the record's state at that moment is the
  // answer.
  return changed_.wait_until(lock, deadline, [this] { return record_.finished; });
}

void raise_elapsed(LiveProgress& progress, std::uint64_t seconds) {
  // Reports may arrive out of order: with 42 stored, a late 40 leaves 42, so the time shown never
  // runs backwards.
  progress.elapsed_seconds = std::max(progress.elapsed_seconds, seconds);
}

Json live_progress_json(const LiveProgress& p) {
  Json answer = Json::object();
  answer["currentFolder"] = p.current_folder;
  answer["processedMessages"] = p.processed_messages;
  answer["totalMessages"] = p.total_messages;
  answer["transferredBytes"] = p.transferred_bytes;
  answer["wouldCopyMessages"] = p.would_copy_messages;
  answer["copiedMessages"] = p.copied_messages;
  answer["savedFilesRead"] = p.saved_files_read;
  answer["elapsedSeconds"] = p.elapsed_seconds;
  answer["warnings"] = p.warnings;
  answer["errors"] = p.errors;
  answer["logLines"] = p.log_lines.lines();
  // Stays an empty array so that frequent polls don't carry up to 50,000 lines.
  answer["debugLog"] = Json::array();
  answer["finished"] = p.finished;
  answer["folderCounter"] = p.folder_counter;
  // Absent optionals become null rather than a missing key, so the answer has the same keys in
  // every state of the job.
  answer["verification"] = p.verification ? *p.verification : Json(nullptr);
  answer["outputDir"] = p.output_dir ? Json(*p.output_dir) : Json(nullptr);
  answer["interruption"] = p.interruption ? *p.interruption : Json(nullptr);
  answer["foldersDone"] = p.folders_done ? Json(*p.folders_done) : Json(nullptr);
  return answer;
}

}  // namespace korvanta
