#include "mail/connection_check.hpp"

#include "mail/imap_session.hpp"

namespace korvanta {

ConnectionCheckResult check_connection_blocking(const AccountConfig& account) {
  std::optional<ImapSession> session;
  try {
    session.emplace(open_imap_session(account));
  } catch (const MailError& e) {
    return {false, e.what()};
  }
  logout_quietly(*session);  // the sign-in worked; how the server ends the session does not matter
  return {true, "Connection successful."};
}

Json to_json(const ConnectionCheckResult& result) {
  Json j = Json::object();
  j["ok"] = result.ok;
  j["message"] = result.message;
  return j;
}

}  // namespace korvanta
