#pragma once
#include <string>

#include "common/json.hpp"
#include "mail/account_config.hpp"

namespace korvanta {

struct ConnectionCheckResult {
  bool ok = false;
  std::string message;  // "Connection successful." or the failure text of the sign-in
};

// Opens a session, signs in and logs out (a failed LOGOUT still counts as success).
ConnectionCheckResult check_connection_blocking(const AccountConfig& account);

Json to_json(const ConnectionCheckResult& result);

}  // namespace korvanta
