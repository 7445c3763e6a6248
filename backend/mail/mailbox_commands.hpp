#pragma once
// The read-only commands on a folder that the client's operations are built from. Each throws
// ImapFailure; callers turn it into a MailError with its context.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/imap_session.hpp"
#include "mail/response_data.hpp"

namespace korvanta {

// Puts the UIDs in ascending order, each once.
void sort_distinct(std::vector<std::uint32_t>& uids);

// EXAMINE with the folder name as a quoted string: opens the folder read-only.
MailboxStatus examine_mailbox(ImapSession& session, std::string_view folder);

// UID SEARCH with the criteria ("ALL" when blank); the distinct UIDs in ascending order.
// A criteria text with a control character is refused (InvalidInput) before anything is sent.
std::vector<std::uint32_t> uid_search_checked(ImapSession& session, std::string_view criteria);

// The same two commands sent ahead (ImapSession::send_ahead), their tags; the await functions
// read their answers into `status` and `uids` (distinct, ascending) and give the refusal the
// functions above would throw (any other failure is thrown). send_uid_search refuses a criteria
// text with a control character as uid_search_checked does, before anything is sent.
std::string send_examine(ImapSession& session, std::string_view folder);
std::string send_uid_search(ImapSession& session, std::string_view criteria);
std::optional<ImapFailure> await_examine(ImapSession& session, const std::string& tag, MailboxStatus& status);
std::optional<ImapFailure> await_uid_search(ImapSession& session, const std::string& tag, std::vector<std::uint32_t>& uids);

// EXAMINE and the UID SEARCH of the criteria sent at once; the folder's status and the search's
// UIDs as the two functions above give them, or the ImapFailure of the first that fails, with
// `examine_failed` true when that is EXAMINE.
struct ExamineAndSearch {
  MailboxStatus status;
  std::vector<std::uint32_t> uids;
  std::optional<ImapFailure> failure;
  bool examine_failed = false;
};
ExamineAndSearch examine_and_search_pipelined(ImapSession& session, std::string_view folder, std::string_view criteria);

// One folder of examine_and_search_folders.
struct FolderQuery {
  std::string_view folder;
  std::string_view criteria;
};

// The EXAMINE and UID SEARCH pairs of several folders sent at once, in their order: one
// ExamineAndSearch each, as examine_and_search_pipelined gives it for its folder.
std::vector<ExamineAndSearch> examine_and_search_folders(ImapSession& session, const std::vector<FolderQuery>& queries);

// Leaves out of a folder's SEARCH answer the UIDs no message can have: 0, and any above the
// folder's UIDNEXT when EXAMINE reported one.
void keep_folder_uids(std::vector<std::uint32_t>& uids, const MailboxStatus& status);

// The octets of "UID FETCH {uid_set} {items}" beside its set: what uid_groups is told is around it.
std::size_t uid_fetch_around(std::string_view items);

// "UID FETCH {uid_set} {items}", e.g. items "(UID BODY.PEEK[])", "(UID FLAGS INTERNALDATE RFC822.SIZE)",
// "ENVELOPE"; the fetched messages in the order the server sent them.
std::vector<FetchedMessage> fetch_uid_items(ImapSession& session, std::string_view uid_set, std::string_view items);

// The same command sent ahead (ImapSession::send_ahead); its tag. await_uid_fetch reads its answer
// and hands each fetched message to `each` as it arrives (a refusal thrown, as fetch_uid_items).
std::string send_uid_fetch(ImapSession& session, std::string_view uid_set, std::string_view items);
void await_uid_fetch(ImapSession& session, const std::string& tag, const std::function<void(FetchedMessage&)>& each);

}  // namespace korvanta
