#pragma once
// How many messages and bytes folders hold, read over a signed-in session without changing
// anything. None of these connects, reconnects or logs out; failures are MailErrors
// (ConnectionBroken when the session can no longer be used).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mail/imap_error.hpp"

#include "mail/folder_search.hpp"
#include "mail/imap_session.hpp"
#include "mail/response_data.hpp"

namespace korvanta {

struct SizeEstimate {
  std::uint32_t messages = 0;
  std::uint64_t bytes = 0;
  bool exact = false;
};

// Messages of the folder (EXISTS), or only those the search text matches. Nothing when the
// server refuses the folder or the search.
std::optional<std::uint32_t> count_folder_messages(ImapSession& session, std::string_view folder,
                                                   std::string_view search);
// The same, with the folder's status as EXAMINE reported it put in `status`.
std::optional<std::uint32_t> count_folder_messages(ImapSession& session, std::string_view folder,
                                                   std::string_view search, MailboxStatus& status);

// One folder's answer as count_folder_messages gives it: a count, none where the server refused
// the folder or its search, or the failure count_folder_messages would throw.
struct FolderCountAnswer {
  std::optional<std::uint32_t> count;
  MailboxStatus status;  // as EXAMINE reported it
  std::optional<MailError> failure;
};

// count_folder_messages of each (folder, search) in order, the commands of up to kCountsInFlight
// folders on their way before the answer of the first is in: EXAMINE, then UID SEARCH where the
// search is not blank (its hits count only where EXAMINE found messages). A failure that breaks
// the connection ends the answers with that folder's; the folders after it are not counted.
inline constexpr std::size_t kCountsInFlight = 50;
std::vector<FolderCountAnswer> count_folders_ahead(ImapSession& session,
                                             std::span<const std::pair<std::string, std::string>> folders);

// Count and bytes of all messages of the folder (sizes fetched in ranges of 5000). A folder
// EXAMINE refuses counts 0, not exactly; sizes the server refuses are estimated from the count.
SizeEstimate examine_folder(ImapSession& session, std::string_view folder);

// The same for each of the folders, in their order, up to 50 folders at a time in two round
// trips: their EXAMINEs together, then for each folder holding mail EXAMINE and its size ranges.
std::vector<SizeEstimate> examine_folders(ImapSession& session, const std::vector<std::string>& folders);

// Count and bytes of the messages that match the plan (sizes fetched in chunks of 500 UIDs).
SizeEstimate fetch_folder_sizes(ImapSession& session, std::string_view folder, const SearchPlan& plan);

// Count and bytes of the messages of the folder open on the session with these UIDs.
SizeEstimate sizes_of_uids(ImapSession& session, std::vector<std::uint32_t> uids);

}  // namespace korvanta
