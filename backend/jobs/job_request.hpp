#pragma once
// The helpers job control applies to a job request: the folders it backs up, its search plan and
// the exclusions the backup engine gets.
#include <string>
#include <vector>

#include "mail/account_config.hpp"
#include "mail/folder_search.hpp"
#include "model/job_options.hpp"

namespace korvanta {

// The entries of `names`, in order, that are not byte for byte equal to an entry of `other`.
std::vector<std::string> names_not_in(const std::vector<std::string>& names, const std::vector<std::string>& other);

// The search plan of a local backup: the job's filters, in Gmail's form for a Gmail source.
SearchPlan job_search_plan(const JobOptions& options, const AccountConfig& source);

// The exclusions the local backup engine gets: every entry that begins with "^" (an imapsync
// pattern) is left out; the others, empty ones included, keep their order.
std::vector<std::string> local_export_excludes(const std::vector<std::string>& exclude_folders);

}  // namespace korvanta
