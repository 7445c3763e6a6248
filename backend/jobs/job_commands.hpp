#pragma once
#include "jobs/job_start.hpp"
#include "shell/command.hpp"

namespace korvanta {

// start_job's request: source, destination, localDestination, jobType, options and locale, in this order.
JobRequest read_job_request(const CommandContext& ctx);

// Job control: start, stop, live progress and the debug log of the current job.
CommandList job_commands(const JobStartPlace& place);

}  // namespace korvanta
