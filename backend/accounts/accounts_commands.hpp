#pragma once
#include "accounts/profile_bundle.hpp"
#include "accounts/vault_state.hpp"

#include "shell/command.hpp"

namespace korvanta {

// The credential, vault and saved-job bundle commands over the run's vault state; an import asks
// `saved_jobs` which saved jobs there are.
CommandList vault_commands(VaultState& vault, SavedJobIds saved_jobs);

// start_oauth: the browser sign-in; refresh_oauth_token: a new access token for a refresh token.
CommandList oauth_commands();

}  // namespace korvanta
