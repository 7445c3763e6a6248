#pragma once
// ".folder_map.json": the directory of every IMAP folder of a backup, kept stable across runs.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backup/folder_names.hpp"
#include "common/expected.hpp"

namespace korvanta::backup {

inline constexpr const char* kFolderMapFile = ".folder_map.json";

// IMAP folder name -> directory text with "/" between components.
using FolderMap = std::map<std::string, std::string>;

struct FolderMapReading {
  FolderMap map;
  std::vector<std::string> warnings;
  bool found = false;  // the file was there and could be read
};

// What a reading does with a map it finds unreadable.
enum class UnreadableMap { Left, MovedAside };

// Reads and checks the backup folder's map. A map that cannot be read counts as empty without a
// warning; an unreadable one as empty with a warning (moved to ".folder_map.json.bad" with
// UnreadableMap::MovedAside); each invalid entry is dropped with a warning. Never fails.
FolderMapReading read_folder_map(const std::filesystem::path& backup_root, UnreadableMap unreadable);

struct LoadedFolderMap {
  FolderDirs dirs;
  std::vector<std::string> warnings;
};

// read_folder_map; when the map is missing or unreadable, what the manifest tells of the
// directories (recover_folder_map).
FolderMapReading read_or_recover_folder_map(const std::filesystem::path& backup_root,
                                            const std::vector<std::string>& names, UnreadableMap unreadable);

// read_or_recover_folder_map, then assign_folder_dirs over `names`.
LoadedFolderMap load_folder_map(const std::filesystem::path& backup_root, const std::vector<std::string>& names,
                                UnreadableMap unreadable);

// Stores every entry of `dirs` through ".folder_map.json.part". Fails with DiskFull for the
// backup folder, or "Failed to write folder map: {}".
Expected<void> write_folder_map(const std::map<std::string, DirPath>& dirs, const std::filesystem::path& backup_root);

}  // namespace korvanta::backup
