#pragma once
// The directories of a backup folder whose folder map is lost, taken back from its manifest.
#include <filesystem>
#include <string>
#include <vector>

#include "backup/folder_map.hpp"

namespace korvanta::backup {

// The entries a lost folder map can be given again. Each folder of the manifest with messages gets
// its clash directory when that exists, else the naming rule's directory when it is the only such
// folder whose directories clash, else a fresh clash directory; each other name of `names` whose
// rule directory (or its MBOX file) exists gets its clash directory rather than a directory that
// no one can tell the owner of. Empty when the manifest cannot be read.
FolderMap recover_folder_map(const std::filesystem::path& backup_root, const std::vector<std::string>& names);

}  // namespace korvanta::backup
