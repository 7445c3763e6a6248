/*
 * Builds small updates that each fill one list and leave the other fields unset, so applying one
 * changes nothing else of the record, and words the figures that the log lines carry.
 */
#include "backup/progress.hpp"

#include <fmt/format.h>

namespace korvanta::backup {

ProgressUpdate log_line(std::string line) {
  ProgressUpdate u;
  u.log_lines.push_back(std::move(line));
  return u;
}

ProgressUpdate debug_line(std::string line) {
  ProgressUpdate u;
  u.debug_lines.push_back(std::move(line));
  return u;
}

ProgressUpdate plain_warning(std::string text) {
  ProgressUpdate u;
  u.plain_warnings.push_back(std::move(text));
  return u;
}

// 1572864 bytes give "1.5"; anything under about 52,000 bytes rounds to "0.0".
std::string megabytes(std::uint64_t bytes) { return fmt::format("{:.1f}", static_cast<double>(bytes) / 1048576.0); }

std::string fetch_summary_line(std::uint64_t bundled_messages, std::uint32_t bundles, std::uint64_t single_fetches,
                               bool bundles_off) {
  return fmt::format("Fetched {} messages in {} bundles and {} one at a time{}", bundled_messages, bundles,
                     single_fetches, bundles_off ? " (bundles switched off after repeated failures)" : "");
}

}  // namespace korvanta::backup
