#pragma once
#include <string>

#include "common/json.hpp"
#include "mail/account_config.hpp"

namespace korvanta {

struct ConnectionTestResult {
  bool ok = false;
  std::string message;  // "Connection successful." or the failure text of the sign-in
};

// Opens a session, signs in and logs out (a failed LOGOUT still counts as success).
ConnectionTestResult test_connection_blocking(const AccountConfig& account);

Json to_json(const ConnectionTestResult& result);

}  // namespace korvanta
