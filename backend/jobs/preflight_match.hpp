#pragma once
// How a job start is held against the last pre-flight check: the same source and destination, selected
// folders that the check listed; and what the check adds to the job (mirror folders left out,
// the backup's folder list, the all-mail folder of a Gmail source).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/expected.hpp"
#include "common/failure_codes.hpp"
#include "jobs/job_request.hpp"
#include "preflight/preflight_snapshot.hpp"

namespace korvanta {

struct CheckedJob {
  // The job's exclusions followed by one anchored pattern per mirror folder, in listing order.
  std::vector<std::string> exclude_folders;
  // What a backup or archive saves: the selected folders, else every checked folder but the
  // mirror folders.
  std::vector<std::string> backup_folders;
  // The all-mail folder of a Gmail source when the user did not select it.
  std::optional<std::string> all_mail_folder;
};

// Fails as CheckMissing (no check, or one of another source or destination) or CheckOutdated, in the
// sentences kCheckMissingText and kCheckOutdatedText. `destination` is the job's `destination_key`; an
// empty one (a job without the destination its type needs, which the start refuses later) is not compared.
Expected<CheckedJob> check_against_preflight(const PreflightSnapshot* last, const AccountConfig& source,
                                             std::string_view destination, const JobOptions& options);

// A regular expression that matches exactly the folder name: "^", the name with a backslash
// before each of \^$.|?*+()[]{}, "$".
std::string exact_folder_pattern(std::string_view name);

}  // namespace korvanta
