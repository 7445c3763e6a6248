#include "mail/mailbox_commands.hpp"

#include <algorithm>

#include "mail/search_criteria.hpp"

namespace korvanta {

MailboxStatus examine_mailbox(ImapSession& session, std::string_view folder) {
  return parse_mailbox_status(session.run_raw_command("EXAMINE " + quote_imap_string(folder)));
}

std::vector<std::uint32_t> uid_search_checked(ImapSession& session, std::string_view criteria) {
  if (auto checked = check_no_control_chars(criteria); !checked)
    throw ImapFailure(ImapErrorKind::InvalidInput, checked.error());
  std::string command = "UID SEARCH ";
  command += is_blank(criteria) ? std::string_view("ALL") : criteria;
  std::vector<std::uint32_t> uids = parse_search(session.run_raw_command(command));
  std::sort(uids.begin(), uids.end());
  uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
  return uids;
}

std::vector<FetchedMessage> fetch_uid_items(ImapSession& session, std::string_view uid_set, std::string_view items) {
  std::string command = "UID FETCH ";
  command.append(uid_set).append(" ").append(items);
  return parse_fetch(session.run_raw_command(command));
}

}  // namespace korvanta
