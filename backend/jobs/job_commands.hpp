#pragma once
#include "jobs/job_start.hpp"
#include "shell/command.hpp"

namespace korvanta {

// Job control: start, stop, live progress and the debug log of the current job.
CommandList job_commands(const JobStartPlace& place);

}  // namespace korvanta
