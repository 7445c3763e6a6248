/*
 * Lets tests run code that reports through RunProgress and then read what it wrote: view() hands
 * out the members themselves, so a change made through the view stays in the record.
 */
#pragma once
// A plain record behind a RunProgress view, as the job's live progress lends one to a run.
#include <cstdint>
#include <string>
#include <vector>

#include "common/bounded_log.hpp"
#include "common/json.hpp"
#include "migration/run_progress.hpp"

namespace korvanta::testing_progress {

struct ProgressRecord {
  std::string current_folder;
  std::uint64_t processed = 0;
  std::uint64_t total = 0;
  std::uint64_t transferred = 0;
  std::uint64_t would_copy = 0;
  std::uint64_t copied = 0;
  RollingLog log_lines{500, 100};
  RollingLog debug_log{50'000, 10'000};
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  std::optional<Json> verification;

  // The values are matched by position, so their order has to follow RunProgress, and the record
  // must outlive the view.
  RunProgress view() {
    return {current_folder, processed,  total,    transferred, would_copy, copied,
            log_lines,      debug_log, warnings, errors,      verification};
  }
  // would_copy, copied and verification are left out of this JSON.
  Json json() const {
    return Json{{"currentFolder", current_folder}, {"processedMessages", processed},
                {"totalMessages", total},          {"transferredBytes", transferred},
                {"logLines", log_lines.copy()},   {"debugLog", debug_log.copy()},
                {"warnings", warnings},           {"errors", errors}};
  }
};

}  // namespace korvanta::testing_progress
