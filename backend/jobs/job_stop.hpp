#pragma once
// Stopping the current job, and the one way a child process enters a job.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "common/expected.hpp"
#include "common/json.hpp"
#include "jobs/job_slot.hpp"
#include "jobs/job_state.hpp"

namespace korvanta {

inline constexpr std::string_view kJobStoppedLine = "Job stopped by user. Already copied/saved messages are kept.";

// Asks the current job to stop and ends its child (waiting until the child is gone); fails with
// "Failed to stop job: {}" when the child cannot be ended, leaving it in the slot.
// A running job keeps running until its worker has ended, so that no second job starts while
// it still writes; the stop line is logged once at once, and the answer is that line. A job
// without a running worker (idle, failed start, already ended) is finished here; the answer is
// then null, unless a child was ended. With a run number only that run is stopped: when the current
// job is another one (the named run has ended and a later start replaced it), nothing is touched
// and the answer is null.
Expected<Json> stop_current_job(JobSlot& jobs, std::optional<std::uint64_t> run_number = std::nullopt);

// Puts a started child into the job's slot (releasing a child already there); a child that comes
// after the stop request is ended at once and stays in the slot for stop_job to wait for.
void store_sidecar_child(JobState& job, std::unique_ptr<JobChild> child);

}  // namespace korvanta
