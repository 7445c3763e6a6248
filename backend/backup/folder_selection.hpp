#pragma once
// Which folders of a job take part, and which of their messages match the job's filters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backup/reconnect.hpp"
#include "common/expected.hpp"
#include "mail/folder_search.hpp"

namespace korvanta::backup {

// True when an exclusion entry occurs in the name, or, with `skip_spam_junk_trash`, when the
// lower-cased name holds "spam", "junk", "trash", "papierkorb" or "deleted".
bool should_skip_folder(std::string_view name, const std::vector<std::string>& exclusions, bool skip_spam_junk_trash);
// Whether an exclusion entry occurs in the name (the first half of the rule above).
bool excluded_by_entry(std::string_view name, const std::vector<std::string>& exclusions);

// search_folder_uids under the retry pattern; when the structure fetch kept breaking the
// connection, the plan is replaced by its header fallback and the folder searched once more. A
// folder whose search kept breaking the connection, or was refused, is listed by UID FETCH, and
// the plan says so (`listed`) for the folder's later searches.
Expected<FolderSearchResult> search_export_folder(RunConnection& connection, std::string_view folder,
                                                  SearchPlan& plan, const AttachmentDecisions& known);

// A folder for search_folders_together and the plan of its search.
struct FolderToSearch {
  std::string_view folder;
  const SearchPlan* plan;
};

// The searches of the folders whose plans ask the server alone, their commands sent at once (one
// exchange per kFoldersTogether folders): per folder its result or its failure, none for the
// other folders and for those of an exchange that failed (the caller searches them on its own).
// An exchange that broke the connection is followed by a reconnect; when that fails, it is the
// failure of every folder left.
inline constexpr std::size_t kFoldersTogether = 50;
std::vector<std::optional<Expected<FolderSearchResult>>> search_folders_together(
    RunConnection& connection, const std::vector<FolderToSearch>& folders);

}  // namespace korvanta::backup
