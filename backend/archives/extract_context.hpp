#pragma once
// The per-run record of unpacking an archive into a fresh output folder, and the rules every
// entry passes: where it may go, which entries are skipped and listed, the free-space budget, the
// writing of one file and the throttled progress.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "archives/formats/byte_stream.hpp"
#include "common/skipped_entries.hpp"
#include "common/expected.hpp"
#include "common/json.hpp"

namespace korvanta {

struct DecryptProgress {
  std::uint64_t bytes_done = 0;
  std::uint64_t bytes_total = 0;
  std::uint64_t files = 0;
};

Json decrypt_progress_json(const DecryptProgress& progress);

using ProgressSink = std::function<void(const DecryptProgress&)>;

struct ExtractContext {
  bool space_known = false;
  std::uint64_t budget = 0;
  std::filesystem::path output_folder;
  SkippedEntries skipped;
  ProgressSink sink;
  std::uint64_t bytes_total = 0;
  // Bytes of the archive file read so far, when the reader counts them (else null).
  ByteCounter read_counter;
  std::uint64_t bytes_written = 0;
  std::uint64_t files_written = 0;
  std::uint64_t files_at_last_emission = 0;
  // Absent while progress is off.
  std::optional<std::chrono::steady_clock::time_point> last_emission;
};

// A context for the output folder: the budget is its volume's free space less the kept 50 MiB
// (none when the free space is unknown), nothing skipped, progress off.
ExtractContext new_extract_context(const std::filesystem::path& output_folder);

// Turns progress on: events go to the sink, bytes done are the counter's when there is one.
void start_progress(ExtractContext& ctx, ProgressSink sink, std::uint64_t bytes_total,
                    ByteCounter read_counter);

// The target below the output folder of an entry path whose parts slash and backslash separate;
// nothing for a root, a drive, ".." or a path without a plain name.
std::optional<std::filesystem::path> safe_entry_path(const ExtractContext& ctx, std::string_view entry_path);

// Counts the entry among the context's skipped ones (`keep_skipped`).
void push_skipped(ExtractContext& ctx, std::string_view entry_name);

// Creates the folder with its missing parents below the output folder, each owner-only (0700) and
// none reached through a link; failure: "Create folder: …" or the full disk.
Expected<void> create_folder_path(const ExtractContext& ctx, const std::filesystem::path& folder);

// The full disk of the output folder when the error means one, else "<step>: <description>".
Failure extract_error_text(const ExtractContext& ctx, std::string_view step, const std::error_code& error);

// Emits when 250 ms passed or 50 files were written since the last event.
void progress_tick(ExtractContext& ctx);
void emit_progress_now(ExtractContext& ctx);

// Reads at most `size` bytes of the entry's data into `out`; 0 at its end.
using EntryRead = std::function<Expected<std::size_t>(char* out, std::size_t size)>;

// One file entry: skipped and listed when its path is unsafe, its name no mail file or its target
// already there; otherwise charged against the budget, created new (owner-only, 0600) and filled with exactly its
// declared size. Data that end before that size fail the run. A tar time other than 0 is set as
// the file's modification time.
Expected<void> write_entry_file(ExtractContext& ctx, std::string_view entry_path, std::uint64_t declared_size,
                                std::optional<std::int64_t> mtime, const EntryRead& read);

}  // namespace korvanta
