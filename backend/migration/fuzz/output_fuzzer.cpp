// libFuzzer target: the copy tool's output lines through the masking and the parser that turns
// them into progress, folder pairs and the summary. Each input is a run of lines; any line must
// be taken without a crash, a hang or a count that wraps.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.hpp"
#include "migration/log_parser.hpp"
#include "migration/run_progress.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvanta;
  std::string folder;
  std::uint64_t processed = 0, total = 0, bytes = 0, would_copy = 0, copied = 0;
  RollingLog log(200, 50), debug(200, 50);
  std::vector<std::string> warnings, errors;
  std::optional<Json> verification;
  RunProgress progress{folder, processed, total, bytes, would_copy, copied, log, debug, warnings, errors, verification};
  std::vector<FolderPair> pairs;
  ImapsyncSummary summary;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    std::string valid = utf8_lossy(line);
    handle_imapsync_line(progress, valid, pairs, 1000, 1u << 30, redact_log_line);
    track_sync_summary(summary, valid);
    (void)copied_bytes(valid);
  }
  (void)merge_summaries(summary, summary);
  return 0;
}
