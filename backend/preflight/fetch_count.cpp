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
    if (chosen.empty() ? is_aggregate_folder(folder.special_use) : !chosen.contains(folder.name)) continue;
    if (backup::should_skip_folder(folder.name, excludes, options.skip_spam_junk_trash)) continue;
    saved.push_back(&folder);
  }
  return saved;
}

std::uint32_t not_held(const FolderSearchResult& found, const backup::StoreFolder& held, bool renumbered) {
  if (renumbered) return static_cast<std::uint32_t>(found.uids.size());
  return static_cast<std::uint32_t>(
      std::count_if(found.uids.begin(), found.uids.end(), [&](std::uint32_t uid) { return !held.holds(uid); }));
}

}  // namespace

SearchPlan job_search_plan(const JobOptions& o, const AccountConfig& source) {
  return build_count_plan(o.date_filter_after, o.date_filter_before, o.attachment_filter, o.min_size_kb, o.max_size_kb,
                          is_gmail_host(source.imap_host));
}

std::vector<std::string> local_export_excludes(const std::vector<std::string>& exclude_folders) {
  std::vector<std::string> kept;
  for (const auto& entry : exclude_folders)
    if (entry.empty() || entry.front() != '^') kept.push_back(entry);
  return kept;
}

void count_messages_to_fetch(PreflightResult& report, const AccountConfig& source, const JobOptions& options,
                             const fs::path& backup_dir, ExportFormat format) {
  std::vector<FolderDetail*> saved = saved_folders(report, options);
  std::vector<std::string> names;
  for (const FolderDetail* folder : saved) names.push_back(folder->name);
  backup::FolderDirs dirs = backup::load_folder_map(backup_dir, names, false).dirs;
  auto store = backup::open_message_store(format, backup_dir, dirs, std::nullopt);
  SearchPlan plan = job_search_plan(options, source);
  ImapSession session = open_imap_session(source);
  std::uint64_t total = 0;
  for (FolderDetail* folder : saved) {
    FolderSearchResult found = search_folder_uids(session, folder->name, plan, {});
    auto stored = backup::read_uidvalidity(backup_dir, dirs, folder->name);
    bool renumbered = stored && found.uid_validity && *stored != *found.uid_validity;
    folder->new_messages = not_held(found, *store->open_folder(folder->name), renumbered);
    total += *folder->new_messages;
  }
  logout_quietly(session);
  report.new_messages = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX));
}

}  // namespace korvanta
