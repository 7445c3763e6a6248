#pragma once
// The checks of a job before it starts: the source account and its folders, an earlier backup
// in the folder the job will write into, and the destination account of a migration.
#include <filesystem>
#include <optional>
#include <string_view>

#include "mail/account_config.hpp"
#include "model/job_options.hpp"
#include "model/job_type.hpp"
#include "model/local_destination.hpp"
#include "preflight/preflight_snapshot.hpp"

namespace korvanta {

inline constexpr std::string_view kDestinationRequired = "Destination IMAP account is required for migration jobs.";

struct PreflightRequest {
  AccountConfig source;
  AccountConfig destination;  // empty_destination_account() when the request has none
  JobType job_type = JobType::Backup;
  std::optional<LocalDestinationConfig> local_destination;
  // The job's options: with them, the new messages of an earlier backup are those its run will fetch.
  std::optional<JobOptions> options;
};

// The backup folder a local job of the request writes into; none for a migration.
std::optional<std::filesystem::path> planned_backup_dir(const PreflightRequest& request);

// The account that stands in for a missing destination: empty texts, port 0, no encryption.
AccountConfig empty_destination_account();

// Runs the checks and builds the report (without the free space, which the command adds). An
// unreachable source gives a report with its failure as the only blocker; a failure after the
// source test passed (second session, listing, examining a folder) throws MailError with its text.
// Reads servers and the backup folder only.
PreflightResult preflight_checks(const PreflightRequest& request);

}  // namespace korvanta
