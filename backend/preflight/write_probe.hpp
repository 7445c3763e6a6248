#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/regular_file.hpp"

namespace korvanta {

inline constexpr const char* kWriteTestFile = ".korvanta_write_test";

// Whether files can be written into the folder: creates it with its parents when missing, then
// writes ".korvanta_write_test" ("test") and deletes it again. The created folder stays. `made`,
// when given, gets why the file made was not the user's own (not_users_reason: a drive mounted for
// root gives root what a user makes on it), or none.
bool destination_folder_writable(const std::filesystem::path& folder, std::optional<NotOwn>* made = nullptr);

inline constexpr std::string_view kNoBackupFolder = "No backup folder is chosen. Please choose a folder for the backup.";
inline constexpr std::string_view kRelativeBackupFolder =
    "The backup folder \"{}\" is not a full path. Please choose the folder again.";
inline constexpr std::string_view kUnwritableBackupFolder =
    "The backup folder \"{}\" cannot be written to. Please choose another folder or check its permissions.";
inline constexpr std::string_view kNotYoursBackupFolder =
    "The backup folder \"{}\" cannot hold a backup of yours alone: what is made there is {}. Please choose "
    "another folder.";

// Why a backup cannot be written into the folder: none chosen, a path that is not absolute (it
// would be taken from the working folder; nothing is written then), the write test failed, or what
// it made was not the user's own (the run would refuse the backup folder it makes there).
std::optional<std::string> backup_folder_blocker(const std::filesystem::path& folder);

}  // namespace korvanta
