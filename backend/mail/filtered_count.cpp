/*
 * Counts the messages a set of filters takes in each listed folder, with their bytes. The filters
 * become one search plan, checked before any connection is made; then a single session lists the
 * folders, searches each and asks the sizes of the hits. When a search loses the message
 * structure, the session is replaced and that folder is searched again with a fallback plan.
 */
#include "mail/filtered_count.hpp"

#include <stdexcept>

#include "mail/folder_counts.hpp"
#include "mail/folder_listing.hpp"
#include "mail/folder_search.hpp"
#include "mail/imap_session.hpp"
#include "mail/search_criteria.hpp"

namespace korvanta {

namespace {

SearchPlan plan_for(const AccountConfig& account, const CountFilters& f) {
  std::string attachment = f.attachment_filter.value_or("all");
  const SearchDialect dialect = search_dialect_of(account.imap_host);
  if (f.exact_attachments)
    return build_count_plan(f.date_after, f.date_before, attachment, f.min_size_kb, f.max_size_kb, dialect);
  return server_only_plan(
      build_search_criteria(f.date_after, f.date_before, attachment, f.min_size_kb, f.max_size_kb, dialect));
}

}  // namespace

std::vector<FilteredFolder> count_filtered_in_folders(const AccountConfig& account, const CountFilters& filters) {
  for (const auto& date : {filters.date_after, filters.date_before})
    if (auto valid = validate_date_filter(date); !valid) throw MailError(valid.failure());
  SearchPlan plan = plan_for(account, filters);
  // An attachment filter may leave the criteria blank and live only in the plan's mode, so both
  // must be empty before the request counts as unfiltered.
  if (is_blank(plan.criteria) && plan.attachment_mode == AttachmentMode::All)
    throw MailError(Failure{FailureKind::InvalidInput, "No filter specified"});

  ImapSession session = open_imap_session(account);
  std::vector<FilteredFolder> counts;
  for (const auto& folder : list_folders(session)) {
    FolderSearchResult found;
    try {
      found = search_folder_uids(session, folder.name, plan, {});
    } catch (const MailError& e) {
      if (e.failure().kind != FailureKind::StructureLost) throw;
      session = open_imap_session(account);  // the old connection is dropped without LOGOUT
      // Only this folder uses the fallback; the next starts with the full plan again. A failure of
      // this second search is not caught and ends the whole count.
      found = search_folder_uids(session, folder.name, header_fallback_plan(plan), {});
    }
    // The count is taken first because the UID list is moved away on the next line.
    auto count = static_cast<std::uint32_t>(found.uids.size());
    std::uint64_t bytes = count > 0 ? sizes_of_uids(session, std::move(found.uids)).bytes : 0;
    counts.push_back(FilteredFolder{folder.name, count, bytes});
  }
  logout_quietly(session);
  return counts;
}

}  // namespace korvanta
