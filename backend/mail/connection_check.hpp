#pragma once
#include <optional>
#include <string>

#include "common/json.hpp"
#include "mail/account_config.hpp"
#include "mail/imap_session.hpp"

namespace korvanta {

struct ConnectionCheckResult {
  bool ok = false;
  std::string message;  // "Connection successful." or the failure text of the sign-in
};

// A session opened and signed in, and the check its sign-in makes: no session where that failed.
struct CheckedSession {
  std::optional<ImapSession> session;
  ConnectionCheckResult check;
};

CheckedSession open_checked_session(const AccountConfig& account);

// Opens a session, signs in and logs out (a failed LOGOUT still counts as success).
ConnectionCheckResult check_connection_blocking(const AccountConfig& account);

Json to_json(const ConnectionCheckResult& result);

}  // namespace korvanta
