#pragma once
// What the page reads of the current job by polling.
#include <string>
#include <vector>

#include "common/json.hpp"
#include "jobs/job_slot.hpp"

namespace korvanta {

// The live progress of the current job; while it is not finished its elapsed time is first raised
// to the seconds since its start. The debug log is left out (an empty list).
Json live_progress_answer(JobSlot& slot);

// The whole debug log of the current job, oldest line first.
Json debug_log_answer(JobSlot& slot);

// What a run log keeps of the current job: its debug log, else its visible log lines.
std::vector<std::string> run_log_lines(JobSlot& slot);

}  // namespace korvanta
