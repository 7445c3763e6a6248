#pragma once
// The move of a folder's directory and MBOX file of the older flat layout (named after the whole
// folder name at the top of the backup folder) to the places the folder map gives them.
#include <filesystem>
#include <optional>
#include <string>

#include "backup/folder_names.hpp"
#include "common/expected.hpp"

namespace korvanta::backup {

// What became of the older layout of one folder: whether it was moved, and the line for the log
// about what was done (none when there was nothing to move).
struct LegacyLayoutMove {
  bool moved = false;
  std::optional<std::string> line;
};

// Moves what the folder `backup_name` has of the older flat layout in the backup folder `root` to
// its places in `dirs`, unless it is not the folder's alone (it is then left, and the line says
// so). No link on the way is followed. Fails with the problem that stops the folder:
// UnexpectedEntry for a link in the new place, else Other (both places taken, a failed rename).
Expected<LegacyLayoutMove> bring_old_layout_in_line(const std::filesystem::path& root, const FolderDirs& dirs,
                                                    const std::string& backup_name);

}  // namespace korvanta::backup
