#pragma once
#include "preflight/preflight_snapshot.hpp"
#include "shell/command.hpp"

namespace korvanta {

// The connection tests, the filtered message count and the pre-flight check, which keeps its
// report in `last`.
CommandList preflight_commands(LastPreflight& last);

}  // namespace korvanta
