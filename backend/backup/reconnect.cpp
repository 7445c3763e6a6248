/*
 * Replaces a run's broken session and brings the connection back to the folder it was reading. A
 * failure here is mostly reported as ConnectionBroken with the earlier failure's text inside,
 * while a changed UIDVALIDITY has a kind of its own, because the UIDs in hand no longer name the
 * same messages.
 */
#include "backup/reconnect.hpp"

#include <fmt/format.h>

#include "backup/mail_request.hpp"
#include "common/failure_text.hpp"
#include "mail/folder_search.hpp"

namespace korvanta::backup {
namespace {

Failure broken(std::string text) { return {FailureKind::ConnectionBroken, std::move(text)}; }

}  // namespace

// Copying the count shares its atomic, so both connections use up one limit. The session and
// uid_validity stay unset: a session must be opened before the first request.
RunConnection another_connection(const RunConnection& connection) {
  RunConnection other;
  other.account = connection.account;
  other.reconnect_count = connection.reconnect_count;
  other.stop = connection.stop;
  other.on_reconnected = connection.on_reconnected;
  return other;
}

Expected<void> open_new_session(RunConnection& connection) {
  auto session = mail_request([&] { return open_imap_session(connection.account, SessionControls{connection.stop}); });
  if (!session) return session.failure();
  connection.session = std::make_unique<ImapSession>(std::move(*session));
  return {};
}

// The steps go from stop request to limit, session, notice and folder, and the first that fails
// ends the call.
Expected<void> reconnect_and_reopen_folder(RunConnection& connection, std::optional<std::string_view> folder,
                                           const Failure& last_failure) {
  // The texts inside are the failures' own: the broken connection's mark is the outer one's alone.
  if (stop_requested(connection.stop)) return broken(std::string(kStoppedText) + " (after: " + last_failure.text + ")");
  // Counted before the attempt, so failed openings use up the limit too: 20 calls go on from here
  // and the 21st fails without opening anything.
  if (++connection.reconnect_count > kReconnectLimit)
    return broken("too many reconnects (" + std::to_string(kReconnectLimit) + "), last error: " + last_failure.text);
  if (auto opened = open_new_session(connection); !opened)
    return broken("reconnect failed: " + failure_words(opened.failure()) + " (after: " + last_failure.text + ")");
  // Told before the folder is opened again, so a new session is reported even if that step then
  // fails.
  if (connection.on_reconnected) connection.on_reconnected(last_failure);
  if (!folder) return {};
  auto reopened = mail_request([&] { return examine_and_search(*connection.session, *folder, ""); });
  if (!reopened) return broken("could not re-open folder: " + reopened.failure().text);
  // A server that now names no UIDVALIDITY counts as changed too, since an empty optional differs
  // from a set one. Without a stored value nothing is compared.
  if (connection.uid_validity && reopened->uid_validity != connection.uid_validity)
    return Failure{FailureKind::FolderRenumbered,
                   fmt::format("UIDVALIDITY changed from {} to {} while reconnecting", *connection.uid_validity,
                               reopened->uid_validity ? std::to_string(*reopened->uid_validity) : "none")};
  return {};
}

Failure unreadable_after_reconnecting(const Failure& last_failure) {
  FailureKind kind =
      last_failure.kind == FailureKind::StructureLost ? FailureKind::StructureUnavailable : FailureKind::Other;
  return {kind, "could not be read even after reconnecting: " + last_failure.text};
}

}  // namespace korvanta::backup
