#include "backup/folder_selection.hpp"

#include "backup/mail_request.hpp"
#include "common/unicode_text.hpp"

namespace korvanta::backup {
namespace {

Expected<FolderSearchResult> search_once(RunConnection& connection, std::string_view folder, const SearchPlan& plan,
                                         const AttachmentDecisions& known) {
  return with_retry<FolderSearchResult>(connection, std::nullopt, [&](ImapSession& session) {
    return mail_request([&] { return search_folder_uids(session, folder, plan, known); });
  });
}

}  // namespace

bool excluded_by_entry(std::string_view name, const std::vector<std::string>& exclusions) {
  for (const std::string& entry : exclusions)
    if (name.find(entry) != std::string_view::npos) return true;
  return false;
}

bool should_skip_folder(std::string_view name, const std::vector<std::string>& exclusions, bool skip_spam_junk_trash) {
  if (excluded_by_entry(name, exclusions)) return true;
  if (!skip_spam_junk_trash) return false;
  std::string lower = full_lowercase(name);
  for (const char* word : {"spam", "junk", "trash", "papierkorb", "deleted"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

Expected<FolderSearchResult> search_export_folder(RunConnection& connection, std::string_view folder,
                                                  SearchPlan& plan, const AttachmentDecisions& known) {
  auto result = search_once(connection, folder, plan, known);
  if (result || result.failure().kind != FailureKind::StructureUnavailable) return result;
  plan = header_fallback_plan(plan);
  return search_once(connection, folder, plan, {});
}

}  // namespace korvanta::backup
