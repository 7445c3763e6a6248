#pragma once
// Run logs: the diagnostics of one job kept as a text file in the logs folder, every line masked;
// the folder keeps the 20 newest. The folder "reports" of the migration checks lies beside it.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/expected.hpp"

namespace korvanta {

inline constexpr std::size_t kRunLogsKept = 20;

// "logs" in the app data folder. Creates nothing.
std::filesystem::path logs_dir();

// The folder of the migration checks' reports: "reports" beside the logs folder.
std::filesystem::path migration_reports_dir(const std::filesystem::path& logs);

// The text with what redact_log_line masks, web tokens and the values after keywords such as
// password or token masked.
std::string redact_secrets(std::string_view text);

// The entries of the folder named "run-….log", in ascending name order; empty when the folder
// cannot be read.
std::vector<std::filesystem::path> list_run_logs(const std::filesystem::path& folder);

// "run-<YYYYmmdd-HHMMSS>-<mode word>.log": the mode's first 12 ASCII letters and digits, "job"
// when it has none.
std::string run_log_name(std::chrono::system_clock::time_point time, std::string_view mode);

// Writes the run log into `folder` (created when missing): the header lines, 40 hyphens, the body
// lines (the first and last 10,000 of a longer body around a marker line), every line masked;
// then cuts the folder back to the 20 newest run logs. Answers the file's path, or fails with
// "Create log folder: {}" or "Write log: {}".
Expected<std::filesystem::path> save_run_log(const std::filesystem::path& folder, const std::vector<std::string>& header,
                                             std::string_view mode, const std::vector<std::string>& body,
                                             std::chrono::system_clock::time_point time);

// The whole text of the run log with the greatest name, or none when there is none or it is not
// readable UTF-8 text.
std::optional<std::string> newest_run_log(const std::filesystem::path& folder);

// Creates the folder and hands it to the desktop's default handler. Fails with "Create log
// folder: {}" or "Could not open folder: {}".
Expected<void> open_logs_folder(const std::filesystem::path& folder);

}  // namespace korvanta
