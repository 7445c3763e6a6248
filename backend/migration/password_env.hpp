#pragma once
// Passwords handed to imapsync in its environment, never on its command line.
#include <string>
#include <utility>
#include <vector>

#include "mail/account_config.hpp"

namespace korvanta {

// (name, value) pairs set in the child's environment.
using PasswordEnv = std::vector<std::pair<std::string, std::string>>;

// "IMAPSYNC_PASSWORD1" with the source's password and "IMAPSYNC_PASSWORD2" with the
// destination's, each left out for an "oauth2" account with a token (which gets a token file).
// The accounts are the records as received, before write_token_files.
PasswordEnv set_password_env(const AccountConfig& source, const AccountConfig& destination);

}  // namespace korvanta
