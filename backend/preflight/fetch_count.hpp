#pragma once
// What a backup run will fetch, counted before it starts: the folders the job saves, searched with
// the job's filters, less the messages the backup already holds. The run itself takes its search
// plan and its exclusions from here, so that the count and the run select alike.
#include <filesystem>
#include <string>
#include <vector>

#include "mail/account_config.hpp"
#include "mail/filtered_count.hpp"
#include "mail/folder_search.hpp"
#include "model/job_options.hpp"
#include "model/local_destination.hpp"
#include "preflight/preflight_snapshot.hpp"

namespace korvanta {

// The search plan of a local backup: the job's filters, in Gmail's form for a Gmail source.
SearchPlan job_search_plan(const JobOptions& options, const AccountConfig& source);
// The same plan from the filters of a preview count.
SearchPlan run_search_plan(const CountFilters& filters, const AccountConfig& source);

// The exclusions the local backup engine gets: every entry that begins with "^" (an imapsync
// pattern) is left out; the others, empty ones included, keep their order.
std::vector<std::string> local_export_excludes(const std::vector<std::string>& exclude_folders);

// Per folder of `folders`: the messages `plan` finds on the server that the backup in `backup_dir`
// does not hold (all of them where the backup's UIDVALIDITY is another). Throws MailError.
std::vector<std::uint32_t> messages_to_fetch(const AccountConfig& source, const std::vector<std::string>& folders,
                                             const SearchPlan& plan, const std::filesystem::path& backup_dir,
                                             ExportFormat format);

// Sets each saved folder's `new_messages` (messages the job's search finds that the backup in
// `backup_dir` does not hold; all of them where the backup's UIDVALIDITY is another) and the
// report's `new_messages` as their sum. Folders the job does not save get none. Throws MailError.
void count_messages_to_fetch(PreflightResult& report, const AccountConfig& source, const JobOptions& options,
                             const std::filesystem::path& backup_dir, ExportFormat format);

}  // namespace korvanta
