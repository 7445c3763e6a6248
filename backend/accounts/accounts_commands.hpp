#pragma once
#include "accounts/vault_state.hpp"
#include "shell/command.hpp"

namespace korvanta {

// The credential, vault and saved-job bundle commands over the run's vault state.
CommandList vault_commands(VaultState& vault);

}  // namespace korvanta
