/*
 * Counts the source's folders, then reads snapshots of those that gave a count, each phase over a
 * session it opens itself. The map from the first call is the folder list of the second, so a
 * folder without a count gets no snapshot. Mail errors on connecting turn into empty answers;
 * other exceptions pass to the caller.
 */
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
  // Last, so that a folder named both in the list and in the plan keeps the plan's figure: 10 by
  // the job's search, then 4 by its own, leaves 4.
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
  std::vector<FolderCountAnswer> answers = count_folders_ahead(*session, *pairs);
  // Answers stand in the order of the pairs. A failure ends the count and keeps what came before
  // it; an answer with neither failure nor count is skipped.
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (answers[i].failure) return counts;  // the connection is closed without LOGOUT when the session goes
    if (answers[i].count) counts[(*pairs)[i].first] = *answers[i].count;
  }
  logout_quietly(*session);
  return counts;
}

FolderSnapshots read_source_snapshots(const AccountConfig& source, const std::string& search, const PreJobCounts& counts,
                                      const FolderSearchPlan& plan, const StopToken& stop) {
  FolderSearches folders;
  for (const auto& [name, count] : counts) {
    // The plan is preferred here as it is in the count, so that a folder's snapshot and count rest
    // on one search.
    auto own = plan.find(name);
    folders.emplace_back(name, own == plan.end() ? search : own->second);
  }
  std::optional<ImapSession> session;
  try {
    session.emplace(open_imap_session(source, SessionControls{stop}));
  } catch (const MailError&) {
    return {};
  }
  FolderSnapshots kept;
  auto read = read_folder_snapshots(session, folders);
  for (std::size_t i = 0; i < folders.size(); ++i)
    if (read[i]) kept.emplace(folders[i].first, std::move(*read[i]));
  // The optional itself went into the read, so it is tested again before it is dereferenced.
  if (session) logout_quietly(*session);
  return kept;
}

}  // namespace korvanta
