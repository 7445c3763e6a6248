#pragma once
// Directory names of the mail folders in a backup folder: a Windows-safe relative directory per
// IMAP folder, distinct even when names differ only in letter case or Unicode form, and the flat
// "legacy" directory of backups written by older versions.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta::backup {

// A relative directory path: one or more non-empty components.
using DirPath = std::vector<std::string>;

// The directory assignment of one backup folder.
struct FolderDirs {
  // IMAP folder name (as the server lists it) -> its directory.
  std::map<std::string, DirPath> dirs;
  // Names whose legacy directory (and the MBOX file beside it) must never be used or moved: it is
  // shared with another folder, holds another folder's directory, or is one of the program's files.
  std::set<std::string> no_legacy_fallback;
};

// The directory that the naming rule gives a folder (no clash test).
DirPath folder_to_dir_path(std::string_view imap_name);

// The directory that the naming rule gives a folder whose directory would clash: the last
// component with the suffix " ~<hash>".
DirPath folder_to_clash_dir_path(std::string_view imap_name);

// The clash key of a directory text: NFC, then the full Unicode lower-case mapping.
std::string folder_name_key(std::string_view text);
std::string folder_name_key(const DirPath& path);

// The first 8 hexadecimal digits of the SHA-256 of the IMAP name.
std::string short_name_hash(std::string_view imap_name);

// The flat directory name of the older layout: the IMAP name with / \ : * ? " < > | made "_".
std::string sanitize_file_name(std::string_view imap_name);

// The name of the file that a damaged copy set aside as ("{file}.bad", "{file}.bad.1", …) or a
// file written before its rename ("{file}.part") stands for; the name itself for any other.
std::string_view file_kept_aside_as(std::string_view name);

// Whether a file name is "<digits>.eml", the name of a message file in a folder directory.
bool is_eml_file_name(std::string_view name);

// The legacy directory name, or none for the names "", "." and "..", which name no directory of
// their own in the older layout.
std::optional<std::string> legacy_dir_name(std::string_view imap_name);

// The assignment for a run: the map's entries as they stand, then each new name (sorted by bytes,
// repeats dropped) by the naming rule, with the clash suffix " ~<hash>" on its last component when
// its directory would clash with one already given out.
FolderDirs assign_folder_dirs(const std::map<std::string, std::string>& folder_map,
                              const std::vector<std::string>& names);

// The directory recorded for the name, else the naming rule's.
DirPath folder_dir_for(const FolderDirs& dirs, std::string_view imap_name);

// Where one folder lies in the backup folder: its directory, and whether its legacy directory may
// stand in for it. A store is given it by value and keeps no folder map.
struct FolderPlace {
  DirPath dir;
  bool legacy_fallback = true;
};
FolderPlace folder_place(const FolderDirs& dirs, std::string_view imap_name);

// The folder's directory inside the backup folder; when nothing exists there, its legacy directory
// if that is a directory and may be used. The result may not exist: then nothing of the folder is saved.
std::filesystem::path folder_dir_with_legacy_fallback(const FolderDirs& dirs, const std::filesystem::path& backup_root,
                                                      std::string_view imap_name);
std::filesystem::path folder_dir_with_legacy_fallback(const FolderPlace& place,
                                                      const std::filesystem::path& backup_root,
                                                      std::string_view imap_name);

// Gives a name without a directory one that clashes with none of `dirs` and records it.
DirPath assign_renumbered_dir(std::map<std::string, DirPath>& dirs, std::string_view imap_name);

// The directory as a relative path, and as text with "/" between the components.
std::filesystem::path to_path(const DirPath& dir);
std::string dir_text(const DirPath& dir);

}  // namespace korvanta::backup
