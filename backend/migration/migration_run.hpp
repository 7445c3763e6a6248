#pragma once
// The runner of a migration: from the first copy tool's start to the finished job. It reads the
// tool's output into the progress, makes the Gmail pass, has the copy checked and reported, and
// ends the job.
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "mail/folder_snapshot.hpp"
#include "migration/imapsync_args.hpp"
#include "migration/migration_ports.hpp"
#include "migration/password_env.hpp"
#include "migration/sidecar.hpp"
#include "migration/token_files.hpp"
#include "model/job_options.hpp"

namespace korvanta {

inline constexpr std::chrono::milliseconds kToolExitGrace{5000};

// Everything the job start hands to the runner; the runner owns it until it ends, and its end
// releases the token files.
struct MigrationRun {
  TokenFileSet token_files;
  AccountConfig source;       // as received, for the check
  AccountConfig destination;  // likewise
  JobOptions options;
  PasswordEnv environment;  // reused for the Gmail pass
  std::optional<ImapsyncArgs> gmail_args;
  GmailArchivePlan gmail_plan;
  std::string search;
  // The pre-job count of the source; none when the job makes no check.
  std::optional<std::future<std::map<std::string, std::uint64_t>>> pre_job_count;
  // The source's folders as read while the tool copies, for the check; none when it makes none.
  std::optional<std::shared_future<FolderSnapshots>> source_snapshots = {};
  // Set once the run needs that reading no more (its check has ended, or it makes none): a reading
  // still under way then ends rather than read on for nobody.
  std::shared_ptr<std::atomic<bool>> checked = {};
};

// Runs the migration to its end over the first child's output. Blocks; run it on a worker.
void run_migration_job(MigrationRun run, SidecarLines lines, MigrationJobLink& link, MigrationCopyCheck& check);

}  // namespace korvanta
