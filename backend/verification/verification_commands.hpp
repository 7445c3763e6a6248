#pragma once
#include "shell/command.hpp"

namespace korvanta {

// verify_export and open_verification_report.
CommandList verification_commands();

}  // namespace korvanta
