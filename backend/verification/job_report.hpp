#pragma once
// The summary of a finished job that the finished view keeps, and its JSON report.
#include <cstdint>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "model/job_type.hpp"

namespace korvanta {

struct JobReport {
  JobType job_type = JobType::Migration;
  std::string start_time;  // RFC 3339
  std::string end_time;    // RFC 3339
  std::string source_email;
  std::string source_provider;  // host or provider; "generic" or empty: none known
  std::string destination_email;
  // A migration's destination host or provider; the folder the copy was saved in otherwise.
  std::string destination_provider;
  std::uint64_t estimated_size_bytes = 0;
  std::uint32_t folders_processed = 0;
  std::vector<std::string> folders_selected;
  std::uint64_t messages_copied = 0;
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  bool source_mailbox_unmodified = true;
  std::string log_file_path;
  std::string app_version;
  bool is_incremental = false;
  std::string packaging;  // "none", "zip" or "encrypted"
};

// Reads the page's record strictly: every present key must hold its type (null included), the
// keys with a default may be missing, unknown keys are skipped. Throws std::invalid_argument with
// the reader's message ("missing field `startTime`", ...).
JobReport read_job_report(const Json& value);

// The record as a person reads it: the selected folders, which the page names as the server lists
// them (in IMAP's modified UTF-7, "&ZeVnLIqeMG4w4TD8MOs-"), decoded ("日本語のメール").
JobReport readable_job_report(JobReport report);

// The record written back as JSON: all eighteen keys in record order, two-space indentation, no
// final line feed, texts beyond ASCII as they are. Throws Json::exception for a text that is not
// UTF-8.
std::string job_report_json(const JobReport& report);

}  // namespace korvanta
