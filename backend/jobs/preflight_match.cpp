/*
 * Holds a job's options against the last check and derives from that check what the job leaves out
 * and what it saves. Account and destination are compared first, then the selected folders, and
 * only a match reaches the deriving steps. An aggregate folder the user did not select is a mirror
 * and gets an exclusion pattern; the first all-mail folder of a Gmail source, if not selected, is
 * also named on its own.
 */
#include "jobs/preflight_match.hpp"

#include <algorithm>
#include <unordered_set>

#include "mail/provider_rules.hpp"

namespace korvanta {
namespace {

// Folder names compared byte for byte: no trimming, no case folding.
using NameSet = std::unordered_set<std::string_view>;

// An empty selection passes, as all_of over nothing is true. The set only views the names in
// checked, which must outlive it.
bool selected_folders_checked(const PreflightResult& checked, const std::vector<std::string>& selected) {
  NameSet names;
  for (const auto& folder : checked.folder_details) names.insert(folder.name);
  return std::all_of(selected.begin(), selected.end(), [&](const std::string& name) { return names.count(name) > 0; });
}

std::vector<std::string> mirror_folders(const PreflightResult& checked, const NameSet& selected) {
  std::vector<std::string> mirrors;
  for (const auto& folder : checked.folder_details)
    if (is_aggregate_folder(folder.special_use) && !selected.count(folder.name)) mirrors.push_back(folder.name);
  return mirrors;
}

// Looks at the first all-mail folder only: when the user selected that one, a later one is not
// tried.
std::optional<std::string> all_mail_folder(const PreflightResult& checked, const AccountConfig& source,
                                           const NameSet& selected) {
  auto first_all = std::find_if(checked.folder_details.begin(), checked.folder_details.end(),
                                [](const FolderDetail& f) { return is_all_mail_folder(f.special_use); });
  if (first_all == checked.folder_details.end() || !is_gmail_host(source.imap_host) || selected.count(first_all->name))
    return std::nullopt;
  return first_all->name;
}

}  // namespace

Expected<CheckedJob> check_against_preflight(const PreflightSnapshot* last, const AccountConfig& source,
                                             std::string_view destination, const JobOptions& options) {
  const Failure missing = with_sentence(kCheckMissingText, Failure(FailureKind::CheckMissing));
  if (!last || last->account_key != account_key(source)) return missing;
  if (!destination.empty() && last->destination_key != destination) return missing;
  const auto& selected = options.include_folders;
  if (!selected_folders_checked(last->result, selected))
    return with_sentence(kCheckOutdatedText, Failure(FailureKind::CheckOutdated));
  NameSet selected_names(selected.begin(), selected.end());
  auto mirrors = mirror_folders(last->result, selected_names);
  CheckedJob job;
  job.exclude_folders = options.exclude_folders;
  for (const auto& name : mirrors) job.exclude_folders.push_back(exact_folder_pattern(name));
  // Without a selection the mirrors are dropped from the checked folders; a selection is taken as
  // it stands, an aggregate folder in it included.
  job.backup_folders = selected.empty() ? names_not_in(last->result.folders, mirrors) : selected;
  job.all_mail_folder = all_mail_folder(last->result, source, selected_names);
  return job;
}

// Escapes character by character, so a.b+c becomes ^a\.b\+c$; unescaped, the dot would match any
// character and the plus would repeat the b.
std::string exact_folder_pattern(std::string_view name) {
  constexpr std::string_view kSpecial = "\\^$.|?*+()[]{}";
  std::string pattern = "^";
  for (char c : name) {
    if (kSpecial.find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}

}  // namespace korvanta
