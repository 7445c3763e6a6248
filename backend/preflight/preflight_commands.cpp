// The checks before a job: the connection tests, the filtered message count and the pre-flight
// check, which tests the local destination folder, runs the checks and keeps the report as the
// last pre-flight, which the job start holds the job against.
#include "preflight/preflight_commands.hpp"

#include <fmt/format.h>

#include <memory>
#include <mutex>

#include "common/disk_space.hpp"
#include "common/errors.hpp"
#include "common/record_reader.hpp"
#include "mail/account_config.hpp"
#include "mail/connection_check.hpp"
#include "mail/filtered_count.hpp"
#include "mail/imap_error.hpp"
#include "preflight/fetch_count.hpp"
#include "preflight/preflight_checks.hpp"
#include "preflight/preflight_json.hpp"
#include "preflight/write_probe.hpp"
#include "shell/command.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

PreflightRequest read_preflight_request(const CommandContext& ctx) {
  PreflightRequest r;
  r.source = ctx.record_arg("source", read_account_config);
  auto destination = ctx.optional_record_arg("destination", read_account_config);
  r.local_destination = ctx.optional_record_arg("localDestination", read_local_destination_config);
  r.job_type = ctx.record_arg("jobType", read_job_type_word);
  r.options = ctx.optional_record_arg("options", read_job_options_record);
  // The empty account has no host, which preflight_checks reports as a blocker for a migration and
  // ignores for other jobs.
  r.destination = destination ? std::move(*destination) : empty_destination_account();
  return r;
}

// Mail failures pass through with their own text, while other exceptions become a CommandError
// with a prefix. The MailError handler has to stand first, or the general one would take those
// failures too.
PreflightResult checked(const PreflightRequest& request) {
  try {
    return preflight_checks(request);
  } catch (const MailError&) {
    throw;
  } catch (const std::exception& e) {
    throw CommandError(fmt::format("Preflight thread failed: {}", e.what()));
  }
}

// Probes the local folder, runs the checks, merges both into one report and remembers it. An
// unreachable source still yields a report that is remembered, but an exception from the checks
// leaves the previous snapshot in place.
Json run_preflight(CommandContext& ctx, LastPreflight& last) {
  PreflightRequest request = read_preflight_request(ctx);
  std::optional<std::string> blocker;
  // The result is held back until the checks have built the report, since preflight_checks returns
  // a new one.
  if (request.local_destination) blocker = backup_folder_blocker(request.local_destination->folder_path);
  PreflightResult report = checked(request);
  if (request.local_destination) {
    // Replaces what the checks set: for a local destination, reachable means that the folder probe
    // found no blocker. This also holds for the report of an unreachable source, which arrives
    // with "password" as its destination mode.
    report.destination_reachable = !blocker;
    if (blocker && request.job_type != JobType::Migration) report.blockers.push_back(*blocker);
    report.auth_mode_destination = "local";
    report.destination_free_bytes = available_space(request.local_destination->folder_path);
  }
  // Points into request, so it is valid only within this call; null tells destination_key that
  // there is no local destination.
  auto* local = request.local_destination ? &*request.local_destination : nullptr;
  // The snapshot takes a copy of the report, as the original is still needed for the reply below.
  // It is stored with the keys of the source and destination it was made for.
  last.remember(std::make_shared<const PreflightSnapshot>(PreflightSnapshot{
      account_key(request.source), destination_key(request.job_type, &request.destination, local), report}));
  return to_json(report);
}

// Serves both connection tests. A refused connection is an ordinary result carrying its message;
// only an exception turns into a CommandError.
Json connection_check_command(CommandContext& ctx) {
  AccountConfig account = ctx.record_arg("account", read_account_config);
  try {
    return to_json(check_connection_blocking(account));
  } catch (const std::exception& e) {
    throw CommandError(fmt::format("Test thread failed: {}", e.what()));
  }
}

Json count_filtered_messages_command(CommandContext& ctx) {
  AccountConfig account = ctx.record_arg("source", read_account_config);
  CountFilters filters;
  filters.date_after = ctx.optional_string_arg("dateAfter");
  filters.date_before = ctx.optional_string_arg("dateBefore");
  filters.attachment_filter = ctx.optional_string_arg("attachmentFilter");
  filters.min_size_kb = ctx.optional_record_arg("minSizeKb", read_u32);
  filters.max_size_kb = ctx.optional_record_arg("maxSizeKb", read_u32);
  // run_search_plan does not read this flag, so the newMessages figures do not depend on it.
  filters.exact_attachments = ctx.optional_bool_arg("exactAttachments").value_or(false);
  // With the backup the job continues, each folder also says what its run would fetch.
  PreflightRequest job;
  // Only the fields planned_backup_dir reads are filled: source, local destination and job type.
  // This request is never passed to the checks.
  job.source = account;
  job.local_destination = ctx.optional_record_arg("localDestination", read_local_destination_config);
  job.job_type = ctx.optional_record_arg("jobType", read_job_type_word).value_or(JobType::Backup);
  std::optional<fs::path> backup_dir = planned_backup_dir(job);
  std::vector<FilteredFolder> counts;
  std::vector<std::uint32_t> fresh;
  try {
    counts = count_filtered_in_folders(account, filters);
    std::vector<std::string> names;
    for (const FilteredFolder& f : counts) names.push_back(f.folder);
    std::error_code ec;
    // The error code overload keeps a missing or unreadable path from throwing; fresh then stays
    // empty. A planned folder exists only when there is a local destination, so reading its format
    // below is valid.
    if (backup_dir && fs::is_directory(*backup_dir, ec))
      fresh = messages_to_fetch(account, names, run_search_plan(filters, account), *backup_dir,
                                job.local_destination->format);
  } catch (const MailError&) {
    throw;
  } catch (const std::exception& e) {
    throw CommandError(fmt::format("Count task failed: {}", e.what()));
  }
  Json result = Json::array();
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const FilteredFolder& f = counts[i];
    Json entry{{"folder", f.folder}, {"messages", f.messages}, {"bytes", f.bytes}};
    // The vector fresh is either empty or as long as counts, in the same order. Without a backup
    // folder the key is left out, which differs from a count of 0, where nothing is left to fetch.
    if (i < fresh.size()) entry["newMessages"] = fresh[i];
    result.push_back(std::move(entry));
  }
  return result;
}

}  // namespace

// The last command keeps a reference to last, so that object must outlive the returned list.
CommandList preflight_commands(LastPreflight& last) {
  return {
      {"test_source_connection", Runs::Task, connection_check_command},
      {"test_destination_connection", Runs::Task, connection_check_command},
      {"count_filtered_messages", Runs::Task, count_filtered_messages_command},
      {"run_preflight", Runs::Task, [&last](CommandContext& ctx) { return run_preflight(ctx, last); }},
  };
}

}  // namespace korvanta
