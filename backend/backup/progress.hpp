#pragma once
// How a backup run reports into its job's live progress. The run never touches the record
// itself: each moment of the run is one ProgressUpdate, which the job's link applies under the
// record's lock in one go, so that a reader sees all of its changes or none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "mail/stop_token.hpp"

namespace korvanta::backup {

struct ProgressUpdate {
  std::optional<std::string> output_dir;
  std::optional<std::string> current_folder;
  std::optional<std::string> folder_counter;
  std::optional<std::uint64_t> processed_messages;
  std::optional<std::uint64_t> copied_messages;  // saved by this run, not found in the backup already
  std::optional<std::uint64_t> total_messages;
  std::optional<std::uint64_t> saved_files_read;  // the files the backup held as the run began, read so far
  std::optional<std::uint64_t> transferred_bytes;
  std::optional<std::uint64_t> elapsed_seconds;
  std::vector<std::string> log_lines;        // appended through the bounded visible log
  std::vector<std::string> debug_lines;      // appended through the bounded debug log
  std::vector<std::string> warnings;         // appended through the bounded warning list (500)
  std::vector<std::string> plain_warnings;   // appended to the warnings whatever their number
  std::vector<std::string> errors;           // appended, unbounded
  std::optional<Json> verification;          // replaces the stored check result
  std::optional<Json> interruption;          // the run lost its server: what it saved and where it stopped
  std::optional<std::uint64_t> folders_done;  // a run that failed part way: the folders it saved whole
  // The job's end: elapsedSeconds := max(stored, this value), then finished := true.
  std::optional<std::uint64_t> finish_with_elapsed;
};

// What a backup run needs of the job that runs it. Job control implements it over the job's
// state; tests implement it over a plain record.
class BackupJobLink {
 public:
  virtual ~BackupJobLink() = default;
  // Takes the progress lock once, applies every change of the update in field order, releases it.
  virtual void update(const ProgressUpdate& update) = 0;
  // The job's stop request (read without a lock).
  virtual bool stop_requested() const = 0;
  // The same request for the run's connections, which it interrupts; none where nobody stops.
  virtual StopToken stop_token() const { return nullptr; }
  // Whole seconds since the job's start; 0 when unknown.
  virtual std::uint64_t elapsed_since_start() const = 0;
  // Clears the job's running flag once nothing but the last update, the one that marks the
  // record finished, is left to do: whoever sees the finish can start the next job at once.
  virtual void clear_running() = 0;
};

// Updates built by the run and the fetch layer.
ProgressUpdate log_line(std::string line);
ProgressUpdate debug_line(std::string line);
ProgressUpdate plain_warning(std::string text);

// The byte count in mebibytes with one decimal ("1.5").
std::string megabytes(std::uint64_t bytes);

// "Fetched {} messages in {} bundles and {} one at a time", with " (bundles switched off after
// repeated failures)" when they were.
std::string fetch_summary_line(std::uint64_t bundled_messages, std::uint32_t bundles, std::uint64_t single_fetches,
                               bool bundles_off);

}  // namespace korvanta::backup
