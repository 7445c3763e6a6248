#pragma once
// The count of the source mailbox made at the start of a migration, on its own connection while
// the copy runs: the messages of every folder the job will copy, as they stand before the copy.
// The check of the copy uses it as the source's starting counts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mail/account_config.hpp"
#include "mail/folder_snapshot.hpp"
#include "mail/stop_token.hpp"

namespace korvanta {

// Folder name -> message count; a folder counted twice keeps the count made last.
using PreJobCounts = std::map<std::string, std::uint64_t>;

// Extra folders to count with a search of their own (the Gmail archive pass's folder and its
// search for mail without a user label), in the map's order.
using FolderSearchPlan = std::map<std::string, std::string>;

// Counts `folders` in order with `search` (every listed folder but "all", "flagged" and
// "important" ones when `folders` is empty), then each entry of `plan` with its own search, the
// commands of the next folders on their way before the first answer is in (count_folders_ahead). Never
// fails: a session or listing failure gives an empty map, a folder the server refuses is left out,
// and any other failure ends the count with what was counted so far. Blocks; call it on a worker.
PreJobCounts count_source_before_job(const AccountConfig& source, const std::string& search,
                                     const std::vector<std::string>& folders, const FolderSearchPlan& plan);

// The snapshots of the counted folders (`counts`' names), each read with the search it was
// counted with (its own in `plan`, else `search`), over a session of their own: read while the
// copy runs, for the check to reuse where a folder is unchanged since. Never fails: what cannot
// be read is left out, and so is all that `stop`, once set, leaves unread. Blocks; call it on a worker.
FolderSnapshots read_source_snapshots(const AccountConfig& source, const std::string& search, const PreJobCounts& counts,
                                      const FolderSearchPlan& plan, const StopToken& stop = {});

}  // namespace korvanta
