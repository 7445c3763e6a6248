/*
 * Counts, before a run, the messages it would still have to download, and builds the search and
 * exclusions that define them. The job's options become count filters and then a search plan; a
 * preview count enters with filters of its own. Each chosen folder is searched over one IMAP
 * session, and the UIDs found are compared with those the message store holds. Results travel as
 * plain vectors matched by position, so folder order must stay the same from choice to result.
 */
#include "preflight/fetch_count.hpp"

#include <algorithm>
#include <set>

#include "backup/folder_map.hpp"
#include "backup/folder_selection.hpp"
#include "backup/folder_state.hpp"
#include "backup/message_store.hpp"
#include "mail/imap_session.hpp"
#include "mail/provider_rules.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// The folders of the report that the job saves, as the run chooses them.
std::vector<FolderDetail*> saved_folders(PreflightResult& report, const JobOptions& options) {
  std::set<std::string> chosen(options.include_folders.begin(), options.include_folders.end());
  std::vector<std::string> excludes = local_export_excludes(options.exclude_folders);
  std::vector<FolderDetail*> saved;
  for (FolderDetail& folder : report.folder_details) {
    // Without an explicit choice the aggregate folders drop out; a folder chosen by name is kept
    // even when it is one. Exclusions apply in both cases.
    if (chosen.empty() ? is_aggregate_folder(folder.special_use) : !chosen.contains(folder.name)) continue;
    if (backup::should_skip_folder(folder.name, excludes, options.skip_spam_junk_trash)) continue;
    // These pointers reach into report.folder_details, which must not grow or shrink while they
    // are in use.
    saved.push_back(&folder);
  }
  return saved;
}

// Under another UIDVALIDITY the held UIDs name other messages, so comparing them would mean
// nothing and every message found counts.
std::uint32_t not_held(const FolderSearchResult& found, const backup::StoreFolder& held, bool renumbered) {
  if (renumbered) return static_cast<std::uint32_t>(found.uids.size());
  return static_cast<std::uint32_t>(
      std::count_if(found.uids.begin(), found.uids.end(), [&](std::uint32_t uid) { return !held.holds(uid); }));
}

}  // namespace

SearchPlan run_search_plan(const CountFilters& f, const AccountConfig& source) {
  return build_count_plan(f.date_after, f.date_before, f.attachment_filter.value_or("all"), f.min_size_kb, f.max_size_kb,
                          search_dialect_of(source.imap_host));
}

SearchPlan job_search_plan(const JobOptions& o, const AccountConfig& source) {
  CountFilters filters{o.date_filter_after, o.date_filter_before, o.attachment_filter, o.min_size_kb, o.max_size_kb, true};
  return run_search_plan(filters, source);
}

std::vector<std::string> local_export_excludes(const std::vector<std::string>& exclude_folders) {
  std::vector<std::string> kept;
  // Testing for empty first keeps front() off an empty string. For example, "Junk", "", "^Old"
  // becomes "Junk", "".
  for (const auto& entry : exclude_folders)
    if (entry.empty() || entry.front() != '^') kept.push_back(entry);
  return kept;
}

std::vector<std::uint32_t> messages_to_fetch(const AccountConfig& source, const std::vector<std::string>& folders,
                                             const SearchPlan& plan, const fs::path& backup_dir, ExportFormat format) {
  backup::FolderDirs dirs = backup::load_folder_map(backup_dir, folders, backup::UnreadableMap::Left).dirs;
  auto store = backup::open_message_store(format, backup_dir, std::nullopt);
  ImapSession session = open_imap_session(source);
  std::vector<std::uint32_t> fresh;
  for (const std::string& name : folders) {
    FolderSearchResult found = search_folder_uids(session, name, plan, {});
    auto stored = backup::read_uidvalidity(backup_dir, dirs, name);
    // Both values must be known to differ: stored 7 against 9 on the server is renumbered, while a
    // missing value on either side leaves the comparison by UID in force.
    bool renumbered = stored && found.uid_validity && *stored != *found.uid_validity;
    fresh.push_back(not_held(found, *store->open_folder(name, backup::folder_place(dirs, name)), renumbered));
  }
  logout_quietly(session);
  return fresh;
}

void count_messages_to_fetch(PreflightResult& report, const AccountConfig& source, const JobOptions& options,
                             const fs::path& backup_dir, ExportFormat format) {
  std::vector<FolderDetail*> saved = saved_folders(report, options);
  std::vector<std::string> names;
  for (const FolderDetail* folder : saved) names.push_back(folder->name);
  std::vector<std::uint32_t> fresh = messages_to_fetch(source, names, job_search_plan(options, source), backup_dir, format);
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    saved[i]->new_messages = fresh[i];
    total += fresh[i];
  }
  // The sum is kept in 64 bits and capped here, so a huge total shows as the 32-bit maximum
  // instead of wrapping round to a small number.
  report.new_messages = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX));
}

}  // namespace korvanta
