/*
 * Turns a job report from parsed JSON into a JobReport and back into JSON text. Reading is driven
 * by a table that ties each key to a setter, and writing lists the same keys again, so the two
 * must change together. A separate step decodes the folder names for display and is used by
 * neither of them.
 */
#include "verification/job_report.hpp"

#include "common/modified_utf7.hpp"
#include "common/record_reader.hpp"

namespace korvanta {

JobReport read_job_report(const Json& value) {
  JobReport r;
  // These helpers build setters that hold a reference to a field of `r` and fill it in place, so
  // they may run only while `r` is alive.
  auto text = [](std::string& field) { return [&field](const Json& v) { field = read_text(v); }; };
  auto list = [](std::vector<std::string>& field) { return [&field](const Json& v) { field = read_text_list(v); }; };
  auto u64 = [](std::uint64_t& field) { return [&field](const Json& v) { field = read_u64(v); }; };
  auto flag = [](bool& field) { return [&field](const Json& v) { field = read_bool(v); }; };
  // The second list names the twelve required keys. The other six (both emails, foldersSelected,
  // appVersion, isIncremental, packaging) keep the struct's defaults when missing, so a report
  // without isIncremental reads as false.
  read_record(value, "JobReport",
              {{"jobType", [&r](const Json& v) { r.job_type = read_job_type_word(v); }},
               {"startTime", text(r.start_time)},
               {"endTime", text(r.end_time)},
               {"sourceEmail", text(r.source_email)},
               {"sourceProvider", text(r.source_provider)},
               {"destinationEmail", text(r.destination_email)},
               {"destinationProvider", text(r.destination_provider)},
               {"estimatedSizeBytes", u64(r.estimated_size_bytes)},
               {"foldersProcessed", [&r](const Json& v) { r.folders_processed = read_u32(v); }},
               {"foldersSelected", list(r.folders_selected)},
               {"messagesCopied", u64(r.messages_copied)},
               {"warnings", list(r.warnings)},
               {"errors", list(r.errors)},
               {"sourceMailboxUnmodified", flag(r.source_mailbox_unmodified)},
               {"logFilePath", text(r.log_file_path)},
               {"appVersion", text(r.app_version)},
               {"isIncremental", flag(r.is_incremental)},
               {"packaging", text(r.packaging)}},
              {"jobType", "startTime", "endTime", "sourceProvider", "destinationProvider", "estimatedSizeBytes",
               "foldersProcessed", "messagesCopied", "warnings", "errors", "sourceMailboxUnmodified", "logFilePath"});
  return r;
}

// Works on its own copy, so the caller's raw names stay usable. Decode a report once only: "A&-B"
// becomes "A&B", whose bare "&" would then be taken for the start of an encoded run.
JobReport readable_job_report(JobReport report) {
  for (std::string& name : report.folders_selected) name = decode_modified_utf7(name);
  return report;
}

std::string job_report_json(const JobReport& r) {
  // A key renamed here alone would fail the next read if required, or be skipped and lose its
  // value if optional.
  Json json = {{"jobType", std::string(job_type_word(r.job_type))},
               {"startTime", r.start_time},
               {"endTime", r.end_time},
               {"sourceEmail", r.source_email},
               {"sourceProvider", r.source_provider},
               {"destinationEmail", r.destination_email},
               {"destinationProvider", r.destination_provider},
               {"estimatedSizeBytes", r.estimated_size_bytes},
               {"foldersProcessed", r.folders_processed},
               {"foldersSelected", r.folders_selected},
               {"messagesCopied", r.messages_copied},
               {"warnings", r.warnings},
               {"errors", r.errors},
               {"sourceMailboxUnmodified", r.source_mailbox_unmodified},
               {"logFilePath", r.log_file_path},
               {"appVersion", r.app_version},
               {"isIncremental", r.is_incremental},
               {"packaging", r.packaging}};
  return json.dump(2);
}

}  // namespace korvanta
