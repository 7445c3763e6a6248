#pragma once
// The state files in a folder's directory: ".uidvalidity" (the UIDVALIDITY the saved UIDs belong
// to), ".downloaded_uids" (the UIDs in the folder's MBOX file) and ".renumbered" (where the copies
// of a renumbered folder went).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "backup/folder_names.hpp"
#include "common/expected.hpp"

namespace korvanta::backup {

inline constexpr const char* kUidValidityFile = ".uidvalidity";
inline constexpr const char* kDownloadedUidsFile = ".downloaded_uids";
inline constexpr const char* kRenumberedFile = ".renumbered";
// Where the MBOX file and the UID list ended before the group being written (mbox_writer.hpp).
inline constexpr const char* kMboxGroupFile = ".mbox_group";

// An unsigned decimal after trimming white space, with one optional leading "+"; none otherwise.
std::optional<std::uint64_t> parse_unsigned(std::string_view text, std::uint64_t max);

// The stored UIDVALIDITY of the folder's directory; none when missing, unreadable or not a number.
std::optional<std::uint32_t> read_uidvalidity(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                              std::string_view imap_name);

// Replaces ".uidvalidity" with the value and a LF, creating the directory first.
Expected<void> write_uidvalidity(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                 std::string_view imap_name, std::uint32_t uid_validity);

// The UIDs listed in the folder's ".downloaded_uids" (its directory, or the legacy one); a missing
// or unreadable file gives an empty set, lines that hold no UID are skipped.
std::unordered_set<std::uint64_t> read_downloaded_uids(const std::filesystem::path& backup_root,
                                                       const FolderDirs& dirs, std::string_view imap_name);
std::unordered_set<std::uint64_t> read_downloaded_uids(const std::filesystem::path& backup_root,
                                                       const FolderPlace& place, std::string_view imap_name);

// "new from {date}" in the language of the code ("de", "fr", "es", "tr", "zh"; English for every
// other code) with the day of `when` as %Y-%m-%d in local time.
std::string new_from_date_text(std::string_view language, std::chrono::system_clock::time_point when);

struct RenumberedCopy {
  std::string name;  // the copy's folder name, under which its messages are saved
  bool created_now = false;
};

// The copy of a folder whose UIDVALIDITY changed to `uid_validity`: the one that ".renumbered"
// records for it, or a new one ("{name} ({new from})", then "… , 2)", …) that gets a directory,
// the folder map, its ".uidvalidity" and a line in ".renumbered". Changes `dirs` in place.
Expected<RenumberedCopy> handle_renumbered_folder(const std::filesystem::path& backup_root, FolderDirs& dirs,
                                                  std::string_view imap_name, std::uint32_t uid_validity,
                                                  std::string_view new_from);

}  // namespace korvanta::backup
