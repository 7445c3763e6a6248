#pragma once
#include "shell/command.hpp"

namespace korvanta {

// Each subsystem hands the dispatcher the list of its commands.
CommandList shell_commands();
CommandList explorer_commands();
CommandList mail_commands();
CommandList job_commands();
CommandList preflight_commands();
CommandList discovery_commands();
CommandList verification_commands();

}  // namespace korvanta
