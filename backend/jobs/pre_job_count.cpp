#include "jobs/pre_job_count.hpp"

#include <optional>
#include <utility>

#include "mail/folder_listing.hpp"
#include "mail/imap_error.hpp"
#include "mail/imap_session.hpp"
#include "mail/folder_counts.hpp"
#include "mail/provider_rules.hpp"

namespace korvanta {
namespace {

using FolderSearches = std::vector<std::pair<std::string, std::string>>;

// The (folder, search) pairs to count, or none when the mailbox cannot be listed.
std::optional<FolderSearches> folders_to_count(ImapSession& session, const std::string& search,
                                               const std::vector<std::string>& folders, const FolderSearchPlan& plan) {
  FolderSearches pairs;
  if (!folders.empty()) {
    for (const auto& name : folders) pairs.emplace_back(name, search);
  } else {
    std::vector<ImapFolder> listed;
    try {
      listed = list_folders(session);
    } catch (const MailError&) {
      return std::nullopt;
    }
    for (const auto& folder : listed)
      if (!is_aggregate_folder(folder.special_use)) pairs.emplace_back(folder.name, search);
  }
  for (const auto& [name, own_search] : plan) pairs.emplace_back(name, own_search);
  return pairs;
}

}  // namespace

PreJobCounts count_source_before_job(const AccountConfig& source, const std::string& search,
                                     const std::vector<std::string>& folders, const FolderSearchPlan& plan) {
  std::optional<ImapSession> session;
  try {
    session.emplace(open_imap_session(source));
  } catch (const MailError&) {
    return {};  // the check of the copy then counts without starting figures
  }
  auto pairs = folders_to_count(*session, search, folders, plan);
  if (!pairs) return {};
  PreJobCounts counts;
  for (const auto& [name, folder_search] : *pairs) {
    try {
      if (auto count = count_folder_messages(*session, name, folder_search)) counts[name] = *count;
    } catch (const MailError&) {
      return counts;  // the connection is closed without LOGOUT when the session goes
    }
  }
  logout_quietly(*session);
  return counts;
}

}  // namespace korvanta
