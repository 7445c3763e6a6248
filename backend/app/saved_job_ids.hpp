#pragma once
// The saved jobs' ids as the saved-job import asks after them, from the store's table.
#include "accounts/profile_bundle.hpp"
#include "store/store_commands.hpp"

namespace korvanta {

SavedJobIds saved_job_ids(StoreState& store);

}  // namespace korvanta
