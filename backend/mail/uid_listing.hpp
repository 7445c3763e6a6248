#pragma once
// A folder's messages listed without SEARCH, for a server that cannot search the folder (it
// refuses, or drops the connection on a message it cannot parse): "UID FETCH 1:* (UID)", with
// the dates and sizes fetched and tested here (ListFilter) where a filter is set.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "mail/imap_session.hpp"
#include "mail/search_criteria.hpp"

namespace korvanta {

struct ListedUids {
  std::vector<std::uint32_t> uids;  // ascending, distinct
  std::optional<std::uint32_t> uid_validity;
};

// EXAMINE the folder and list the UIDs the filter keeps; UIDs that the folder cannot hold are
// left out. Throws MailError: "Failed to examine folder '{}': ..." or "Failed to list folder '{}': ...".
ListedUids list_folder_uids(ImapSession& session, std::string_view folder, const ListFilter& filter);

}  // namespace korvanta
