/*
 * Decides by name which folders are left out, and runs the searches of the others, one folder at a
 * time or many in one exchange. The single search steps down from the plan it was given to a
 * header fallback and then to a listing, and writes each step into the caller's plan, so later
 * searches start from there. The joint search only reads the plans and leaves empty what needs the
 * single search.
 */
#include "backup/folder_selection.hpp"

#include "backup/mail_request.hpp"
#include "common/unicode_text.hpp"

namespace korvanta::backup {
namespace {

Expected<FolderSearchResult> search_once(RunConnection& connection, std::string_view folder, const SearchPlan& plan,
                                         const AttachmentDecisions& known) {
  // The session comes in as a parameter, so each attempt uses the one with_retry hands it and not
  // one kept from before a reconnect.
  return with_retry<FolderSearchResult>(connection, std::nullopt, [&](ImapSession& session) {
    return mail_request([&] { return search_folder_uids(session, folder, plan, known); });
  });
}

}  // namespace

bool excluded_by_entry(std::string_view name, const std::vector<std::string>& exclusions) {
  // The comparison is case-sensitive, unlike the word list below, and an empty entry occurs in
  // every name.
  for (const std::string& entry : exclusions)
    if (name.find(entry) != std::string_view::npos) return true;
  return false;
}

bool should_skip_folder(std::string_view name, const std::vector<std::string>& exclusions, bool skip_spam_junk_trash) {
  if (excluded_by_entry(name, exclusions)) return true;
  if (!skip_spam_junk_trash) return false;
  std::string lower = full_lowercase(name);
  // The words match anywhere in the name, so "Undeleted" is skipped for its "deleted".
  for (const char* word : {"spam", "junk", "trash", "papierkorb", "deleted"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

Expected<FolderSearchResult> search_export_folder(RunConnection& connection, std::string_view folder,
                                                  SearchPlan& plan, const AttachmentDecisions& known) {
  auto result = search_once(connection, folder, plan, known);
  if (!result && result.failure().kind == FailureKind::StructureUnavailable) {
    plan = header_fallback_plan(plan);
    // The fallback search starts with no known decisions. When it fails too, its failure is the
    // one the next step looks at.
    result = search_once(connection, folder, plan, {});
  }
  // A search that broke the connection again after a reconnect: the folder is listed instead.
  if (!result && result.failure().kind == FailureKind::Other && !plan.listed && can_be_listed(plan)) {
    plan.listed = true;
    result = search_once(connection, folder, plan, known);
  }
  if (result && result->listed) plan.listed = true;
  return result;
}

}  // namespace korvanta::backup

namespace korvanta::backup {

std::vector<std::optional<Expected<FolderSearchResult>>> search_folders_together(
    RunConnection& connection, const std::vector<FolderToSearch>& folders) {
  std::vector<std::optional<Expected<FolderSearchResult>>> out(folders.size());
  // Positions in `folders` of those that qualify: with 0, 2 and 3, the answer for k = 1 goes to
  // out[2]. 120 such folders make exchanges of 50, 50 and 20.
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < folders.size(); ++i)
    if (folders[i].plan->attachment_mode == AttachmentMode::All && !folders[i].plan->listed) at.push_back(i);
  for (std::size_t start = 0; start < at.size(); start += kFoldersTogether) {
    std::size_t end = std::min(at.size(), start + kFoldersTogether);
    std::vector<FolderQuery> queries;
    for (std::size_t k = start; k < end; ++k) queries.push_back({folders[at[k]].folder, folders[at[k]].plan->criteria});
    auto found = mail_request([&] { return examine_and_search_folders_checked(*connection.session, queries); });
    if (!found) {
      // A session the exchange left in doubt is replaced, as with_retry does; when that fails, the
      // folders left fail with it.
      if (!is_connection_broken(found.failure())) return out;
      if (auto reopened = reconnect_and_reopen_folder(connection, std::nullopt, found.failure()); !reopened)
        for (std::size_t k = start; k < at.size(); ++k) out[at[k]] = reopened.failure();
      return out;
    }
    for (std::size_t k = start; k < end; ++k) {
      Expected<ExamineSearchResult>& one = (*found)[k - start];
      if (one)
        out[at[k]] = FolderSearchResult{std::move(one->uids), one->uid_validity, {}};
      else
        out[at[k]] = one.failure();
    }
  }
  return out;
}

}  // namespace korvanta::backup
