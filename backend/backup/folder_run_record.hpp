#pragma once
// What the folder pass learned about one folder, handed to the check of the copy.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/folder_search.hpp"
#include "mail/uid_set.hpp"

namespace korvanta::backup {

// The reason of a folder left unsaved because a link or another entry stood where the run writes
// its files; the next run saves it once that is gone.
inline constexpr std::string_view kEntryRefusedReason = "entry_refused";

struct FolderRunRecord {
  std::string source_name;  // as the server lists it
  std::string backup_name;  // under which its messages are saved in this run
  SearchPlan plan;          // the plan the folder's search used
  AttachmentDecisions verdicts;
  std::vector<std::uint32_t> uids;  // what the search returned, ascending
  std::optional<std::uint32_t> uid_validity;
  WireUidSet saved_uids;  // held by the backup at the end of the run
  std::optional<std::string> former_backup_name;  // set when this run first met the renumbering
  std::optional<std::string> reason;  // "list_failed", "uidvalidity_changed_earlier" or kEntryRefusedReason
  WireUidSet empty_uids;  // empty on the server, so nothing to save
  std::uint32_t unlisted = 0;  // "list_failed": the messages the server said the folder holds (EXISTS)
};

inline FolderRunRecord new_folder_run_record(std::string source_name, std::string backup_name, SearchPlan plan,
                                             std::vector<std::uint32_t> uids,
                                             std::optional<std::uint32_t> uid_validity) {
  return FolderRunRecord{std::move(source_name), std::move(backup_name), std::move(plan), {}, std::move(uids),
                         uid_validity, {}, std::nullopt, std::nullopt, {}, 0};
}

}  // namespace korvanta::backup
