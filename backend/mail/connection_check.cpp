/*
 * Signs in to an account's IMAP server and turns the outcome into a value: a MailError becomes ok
 * = false with its text, and a session is handed over only when the sign-in succeeded.
 */
#include "mail/connection_check.hpp"

namespace korvanta {

CheckedSession open_checked_session(const AccountConfig& account) {
  CheckedSession opened;
  try {
    opened.session.emplace(open_imap_session(account));
  } catch (const MailError& e) {
    // `session` is still empty here, so callers can test it to see whether there is anything to
    // log out.
    opened.check = {false, e.what()};
    return opened;
  }
  opened.check = {true, "Connection successful."};
  return opened;
}

ConnectionCheckResult check_connection_blocking(const AccountConfig& account) {
  CheckedSession opened = open_checked_session(account);
  // the sign-in worked; how the server ends the session does not matter
  if (opened.session) logout_quietly(*opened.session);
  return opened.check;
}

Json to_json(const ConnectionCheckResult& result) {
  Json j = Json::object();
  j["ok"] = result.ok;
  j["message"] = result.message;
  return j;
}

}  // namespace korvanta
