#pragma once
// The copy tool's output lines: each is read as one event and applied to the run's progress, its
// end-of-run figures are gathered for the check of the copy, and secrets it repeats are masked.
// Lines are read as the tool wrote them; only the texts that are shown or logged are masked, so a
// secret that is also a piece of a folder name or of the tool's words leaves the figures whole.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "migration/pattern.hpp"
#include "migration/run_progress.hpp"

namespace korvanta {

// A source folder and the destination folder the copy tool announced for it, and the messages
// it copied there (not those a dry run would copy).
struct FolderPair {
  std::string source;
  std::string destination;
  std::uint64_t copied = 0;
  bool operator==(const FolderPair&) const = default;
};

// The figures of one pass's closing summary.
struct ImapsyncSummary {
  std::optional<std::uint64_t> not_on_destination;
  std::optional<std::uint64_t> detected_errors;
  std::uint64_t cross_duplicates = 0;
  std::uint64_t keywords_left_out = 0;  // messages copied without the keywords the destination refused
  // The folders the tool's plan held (the largest total of its "Folder i/n" lines) and those it
  // announced: fewer announced means it ended before it reached the rest.
  std::uint64_t folders_planned = 0;
  std::uint64_t folders_announced = 0;
  bool operator==(const ImapsyncSummary&) const = default;
};

// What a text of the tool's becomes where it is shown or logged.
using ShownText = std::function<std::string(std::string_view)>;

// Applies one output line (valid UTF-8, unmasked) to the progress: current folder, counts, bytes,
// lists. `message_base` and `byte_base` are added to the tool's own counts (0 in the first pass;
// the first pass's totals in the Gmail pass). New source folders join `folder_pairs`. The line
// reaches the debug log, and its free text (errors, warnings, lines not understood) the visible
// log, through `shown`; folder names and figures read at their places are kept as they are.
void handle_imapsync_line(RunProgress& progress, std::string_view line, std::vector<FolderPair>& folder_pairs,
                          std::uint64_t message_base, std::uint64_t byte_base, const ShownText& shown);

// Takes the summary figures a line carries.
void track_sync_summary(ImapsyncSummary& summary, std::string_view line);

// The two passes' summaries as one: counts present in either are summed.
ImapsyncSummary merge_summaries(const ImapsyncSummary& first, const ImapsyncSummary& second);

// The bytes of the line's "<n> KiB|MiB|GiB copied" figure; 0 without one.
std::uint64_t copied_bytes(std::string_view line);

// Group 1 of the pattern's first match as an unsigned number: ASCII digits with at most one
// leading "+", within 64 bits; none otherwise.
std::optional<std::uint64_t> capture_u64(std::string_view line, const Pattern& pattern);

// Adds an error unless the list already holds kRunListCapacity entries.
void push_error(RunProgress& progress, std::string text);

// The line with the values of password, access-token and secret flags and long base64 runs after
// "Taking string" masked. Bytes that are no UTF-8 come back as U+FFFD.
std::string redact_log_line(std::string_view line);

}  // namespace korvanta
