#pragma once
// Starting a job: the request is read, held against the last pre-flight check, a fresh running
// job state replaces the current one, and the work is handed to its worker.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <cstdint>

#include "archives/written_paths.hpp"
#include "common/expected.hpp"
#include "common/tasks.hpp"
#include "jobs/job_request.hpp"
#include "jobs/job_slot.hpp"
#include "jobs/job_state.hpp"
#include "migration/exit_cleanup.hpp"
#include "model/local_destination.hpp"
#include "preflight/preflight_snapshot.hpp"

namespace korvanta {

inline constexpr std::string_view kLocalDestinationRequired = "Local destination is required for backup/archive jobs.";

struct JobRequest {
  AccountConfig source;
  std::optional<AccountConfig> destination;
  std::optional<LocalDestinationConfig> local_destination;
  JobType type = JobType::Backup;
  JobOptions options;
  std::string locale;  // "en" when absent or null
};

// What a job start works with: the job slot, the last pre-flight check it is held against, the
// register of written folders, the files deleted at exit and the runtime its worker runs on.
struct JobStartPlace {
  JobSlot& jobs;
  LastPreflight& preflight;
  WrittenPaths& written_paths;
  std::shared_ptr<ExitCleanupList> exit_cleanup;
  TaskPool& runtime;
};

// Starts the job: answers the number that names it to stop_job once its worker has been started,
// or the refusal (an invalid date filter, a missing or outdated check, a folder that cannot be
// written, a job that runs already, a step of the start that failed).
Expected<std::uint64_t> start_job(const JobRequest& request, const JobStartPlace& place);

}  // namespace korvanta
