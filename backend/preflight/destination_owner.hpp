#pragma once
// What in the planned backup folder a run would refuse as not the user's own, found before the
// run so that the user meets every such path at once, with the command that mends it.
#include <filesystem>
#include <optional>
#include <string>

namespace korvanta {

// The blocker for a backup folder that holds entries a run would refuse (not_users_reason): the
// folder itself, any folder in it, or a file a run writes in place (backup::is_written_in_place).
// None are followed; a link is the run's own to refuse. Names every such path with its reason, and
// for those open to the group or others the chmod command that closes them. None when the folder
// is missing or holds nothing the run would refuse.
std::optional<std::string> not_own_blocker(const std::filesystem::path& backup_dir);

}  // namespace korvanta
