#pragma once
#include "explorer/explorer_state.hpp"
#include "shell/command.hpp"

namespace korvanta {

// The explorer's hand-over commands: the pending request and the pending print document.
CommandList explorer_commands(ExplorerState& state);

}  // namespace korvanta
