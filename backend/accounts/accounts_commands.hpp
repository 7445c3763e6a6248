#pragma once
#include "shell/command.hpp"

namespace korvanta {

// start_oauth: the browser sign-in; refresh_oauth_token: a new access token for a refresh token.
CommandList oauth_commands();

}  // namespace korvanta
