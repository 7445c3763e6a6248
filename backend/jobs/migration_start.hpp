#pragma once
// The migration branch of start_job: the token files, the copy tool's argument lists and their
// check, the pre-job count, the started copy tool in the job's child slot and the runner.
#include <memory>
#include <string_view>

#include "jobs/job_request.hpp"
#include "jobs/job_start.hpp"
#include "jobs/job_state.hpp"
#include "jobs/preflight_match.hpp"

namespace korvanta {

inline constexpr std::string_view kDestinationRequired = "Destination IMAP account is required for migration jobs.";

// Returns once the runner is spawned; fails with the failing step's failure, after which no token
// file of the start is left.
Expected<void> start_migration(const JobStartPlace& place, const JobRequest& request, const CheckedJob& checked,
                     std::shared_ptr<JobState> job);

}  // namespace korvanta
