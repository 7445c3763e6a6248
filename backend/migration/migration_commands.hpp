#pragma once
#include <functional>
#include <string>
#include <vector>

#include "shell/command.hpp"

namespace korvanta {

// The lines a run log keeps of the current job: its debug log, else its visible log lines.
using CurrentJobLines = std::function<std::vector<std::string>()>;

// save_run_log, newest_run_log and open_logs_folder.
CommandList migration_commands(CurrentJobLines current_job_lines);

}  // namespace korvanta
