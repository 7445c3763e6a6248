#include "backup/reconnect.hpp"

#include "mail/folder_search.hpp"
#include "mail/imap_error.hpp"

namespace korvanta::backup {

bool is_connection_broken(std::string_view text) { return text.starts_with(kConnectionBroken); }

std::string without_broken_prefix(std::string_view text) {
  while (text.starts_with(kConnectionBroken)) text.remove_prefix(kConnectionBroken.size());
  return std::string(text);
}

std::optional<std::string> reconnect_and_reopen_folder(RunConnection& connection,
                                                       std::optional<std::string_view> folder,
                                                       const std::string& last_failure) {
  const std::string broken(kConnectionBroken);
  if (++connection.reconnect_count > kReconnectLimit)
    return broken + "too many reconnects (" + std::to_string(kReconnectLimit) + "), last error: " + last_failure;
  try {
    connection.session = std::make_unique<ImapSession>(open_imap_session(connection.account));
  } catch (const std::exception& e) {
    return broken + "reconnect failed: " + e.what() + " (after: " + last_failure + ")";
  }
  if (!folder) return std::nullopt;
  try {
    examine_and_search(*connection.session, *folder, "");
  } catch (const std::exception& e) {
    return broken + "could not re-open folder: " + e.what();
  }
  return std::nullopt;
}

}  // namespace korvanta::backup
