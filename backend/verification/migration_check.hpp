#pragma once
// The check of a migration copy: once the copy tool has finished, every folder it handled is
// counted on both sides with the program's own read-only client and compared with the counts
// taken before the job started. Where a count cannot prove the copy whole (the destination holds
// as many or more, and the tool copied into it or it holds more than the source), the folder's
// messages are matched one to one (migration_match.hpp).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mail/account_config.hpp"
#include "mail/folder_snapshot.hpp"
#include "mail/imap_session.hpp"
#include "mail/search_criteria.hpp"
#include "verification/verification_result.hpp"

namespace korvanta {

// What the migration runner hands to the check. Folder names are raw IMAP names.
struct MigrationCheckInput {
  std::optional<std::uint64_t> tool_missing;  // the copy tool's count of messages not copied
  std::optional<std::uint64_t> tool_errors;   // the copy tool's count of errors
  std::uint64_t cross_duplicates = 0;         // messages the tool found already in another folder
  AccountConfig source;
  AccountConfig destination;
  // (source folder, destination folder) in the order the tool named them, one per source folder.
  std::vector<std::pair<std::string, std::string>> folder_pairs;
  std::string search;  // the job's search text, as the tool received it
  // Source folder -> its count before the job; may lack folders, empty when none was taken.
  std::map<std::string, std::uint64_t> start_counts;
  // Source folder -> a search text used in place of `search` for that folder.
  std::map<std::string, std::string> folder_searches;
  // Source folders counted before the run that the tool planned but never announced (it ended
  // before it reached them): each is checked against its count before the run alone.
  std::vector<std::string> never_announced = {};
  // Source folders the tool copied messages of in this run.
  std::set<std::string> copied_from = {};
  // The tool ended for a side it could not reach or sign in to: with no folder named, the check
  // connects to both to name that side's failure.
  bool tool_unconnected = false;
  // The job's filter as tested on the messages of a source folder listed in place of its failed
  // search (`search`, not a folder's own); none where the search asks more.
  std::optional<ListFilter> listing = {};
  // The source's folders as read while the tool copied; asked for (and waited on) only when a
  // folder is matched message by message. None: every folder in doubt is read at the check.
  std::function<FolderSnapshots()> source_snapshots = {};
};

// Opens a session for the check; on failure notes "not_verified" with "{label}: {error}" in the
// record and gives none.
std::optional<ImapSession> connect_for_check(const AccountConfig& account, std::string_view label,
                                             VerificationResult& record);

// The whole check: a summarized record of kind "migration" with one FolderCheck per folder pair.
// Never fails; what could not be counted is in the record. Blocks; run it on a worker.
VerificationResult count_messages_task(const MigrationCheckInput& input);

}  // namespace korvanta
