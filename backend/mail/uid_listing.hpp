#pragma once
// A folder's messages listed without SEARCH, for a server that cannot search the folder (it
// refuses, or drops the connection on a message it cannot parse): "UID FETCH 1:* (UID)", with
// the dates and sizes fetched and tested here where a filter is set.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "mail/imap_session.hpp"
#include "mail/search_criteria.hpp"

namespace korvanta {

// A job's date and size filters as tested on fetched messages: the arrival date (INTERNALDATE)
// on or after `since` and before `before`, the size above `larger` and below `smaller` bytes.
struct ListFilter {
  std::optional<CalendarDate> since;
  std::optional<CalendarDate> before;
  std::optional<std::uint64_t> larger;
  std::optional<std::uint64_t> smaller;
  bool empty() const { return !since && !before && !larger && !smaller; }
};

ListFilter build_list_filter(const std::optional<std::string>& after, const std::optional<std::string>& before,
                             std::optional<std::uint32_t> min_size_kb, std::optional<std::uint32_t> max_size_kb);

// Whether the filter keeps a message of this INTERNALDATE and size; what was not fetched passes.
bool list_filter_keeps(const ListFilter& filter, const std::optional<std::string>& internal_date,
                       std::optional<std::uint64_t> size);

struct ListedUids {
  std::vector<std::uint32_t> uids;  // ascending, distinct
  std::optional<std::uint32_t> uid_validity;
};

// EXAMINE the folder and list the UIDs the filter keeps; UIDs that the folder cannot hold are
// left out. Throws MailError: "Failed to examine folder '{}': ..." or "Failed to list folder '{}': ...".
ListedUids list_folder_uids(ImapSession& session, std::string_view folder, const ListFilter& filter);

}  // namespace korvanta
