#pragma once
#include "shell/command.hpp"

namespace korvanta {

// verify_export, open_verification_report and export_report.
CommandList verification_commands();

}  // namespace korvanta
