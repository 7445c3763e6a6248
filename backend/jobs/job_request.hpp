#pragma once
// The helpers job control applies to a job request: the folders it backs up; its search plan and
// the exclusions the backup engine gets come from preflight/fetch_count.hpp.
#include <string>
#include <vector>

#include "mail/account_config.hpp"
#include "mail/folder_search.hpp"
#include "model/job_options.hpp"
#include "preflight/fetch_count.hpp"

namespace korvanta {

// The entries of `names`, in order, that are not byte for byte equal to an entry of `other`.
std::vector<std::string> names_not_in(const std::vector<std::string>& names, const std::vector<std::string>& other);


}  // namespace korvanta
