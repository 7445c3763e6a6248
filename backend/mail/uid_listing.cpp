#include "mail/uid_listing.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "mail/imap_error.hpp"
#include "mail/mailbox_commands.hpp"

namespace korvanta {
namespace {

auto ordered(const CalendarDate& d) { return std::tie(d.year, d.month, d.day); }

}  // namespace

ListFilter build_list_filter(const std::optional<std::string>& after, const std::optional<std::string>& before,
                             std::optional<std::uint32_t> min_size_kb, std::optional<std::uint32_t> max_size_kb) {
  ListFilter filter;
  if (after) filter.since = parse_filter_date(*after);
  if (before) filter.before = parse_filter_date(*before);
  if (min_size_kb) filter.larger = std::uint64_t{*min_size_kb} * 1024;
  if (max_size_kb) filter.smaller = std::uint64_t{*max_size_kb} * 1024;
  return filter;
}

bool list_filter_keeps(const ListFilter& filter, const std::optional<std::string>& internal_date,
                       std::optional<std::uint64_t> size) {
  if (std::optional<CalendarDate> date = internal_date ? parse_imap_date(*internal_date) : std::nullopt) {
    if (filter.since && ordered(*date) < ordered(*filter.since)) return false;
    if (filter.before && !(ordered(*date) < ordered(*filter.before))) return false;
  }
  if (size && filter.larger && *size <= *filter.larger) return false;
  if (size && filter.smaller && *size >= *filter.smaller) return false;
  return true;
}

ListedUids list_folder_uids(ImapSession& session, std::string_view folder, const ListFilter& filter) {
  MailboxStatus status;
  try {
    status = examine_mailbox(session, folder);
  } catch (const ImapFailure& e) {
    throw MailError(e, fmt::format("Failed to examine folder '{}'", folder));
  }
  ListedUids listed{{}, status.uid_validity};
  if (status.exists == 0) return listed;
  std::vector<FetchedMessage> messages;
  try {
    messages = fetch_uid_items(session, "1:*", filter.empty() ? "(UID)" : "(UID INTERNALDATE RFC822.SIZE)");
  } catch (const ImapFailure& e) {
    throw MailError(e, fmt::format("Failed to list folder '{}'", folder));
  }
  for (const FetchedMessage& m : messages)
    if (m.uid && list_filter_keeps(filter, m.internal_date, m.rfc822_size)) listed.uids.push_back(*m.uid);
  std::sort(listed.uids.begin(), listed.uids.end());
  listed.uids.erase(std::unique(listed.uids.begin(), listed.uids.end()), listed.uids.end());
  keep_folder_uids(listed.uids, status);
  return listed;
}

}  // namespace korvanta
