/*
 * Lists a folder's UIDs by examining it, fetching items for all its messages at once and filtering
 * the answers here rather than with a server search.
 */
#include "mail/uid_listing.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "common/modified_utf7.hpp"
#include "mail/imap_error.hpp"
#include "mail/mailbox_commands.hpp"

namespace korvanta {

ListedUids list_folder_uids(ImapSession& session, std::string_view folder, const ListFilter& filter) {
  MailboxStatus status;
  try {
    status = examine_mailbox(session, folder);
  } catch (const ImapFailure& e) {
    // The folder name is in modified UTF-7 on the wire and is decoded only for the error text.
    throw MailError(e, fmt::format("Failed to examine folder '{}'", decode_modified_utf7(folder)));
  }
  ListedUids listed{{}, status.uid_validity};
  // An empty folder has no message for 1:* to name, so only its UIDVALIDITY is returned.
  if (status.exists == 0) return listed;
  std::vector<FetchedMessage> messages;
  try {
    messages = fetch_uid_items(session, "1:*", filter.empty() ? "(UID)" : "(UID INTERNALDATE RFC822.SIZE)");
  } catch (const ImapFailure& e) {
    throw MailError(e, fmt::format("Failed to list folder '{}'", decode_modified_utf7(folder)));
  }
  // An answer without a UID is dropped, whatever the filter says.
  for (const FetchedMessage& m : messages)
    if (m.uid && list_filter_keeps(filter, m.internal_date, m.rfc822_size)) listed.uids.push_back(*m.uid);
  // FETCH answers may come in any order or repeat a message.
  sort_distinct(listed.uids);
  keep_folder_uids(listed.uids, status);
  return listed;
}

}  // namespace korvanta
