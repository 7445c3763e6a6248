#pragma once
// The files the program keeps at the top of a backup folder, beside the folders' directories.
#include <filesystem>
#include <string_view>

namespace korvanta::backup {

inline constexpr const char* kBackupInfoFile = ".backup_info";
inline constexpr const char* kLastRunFile = ".last_run";

// Whether the name (compared without ASCII case) is one of those files, or the ".part" or ".bad"
// file made beside one of them.
bool is_own_file_name(std::string_view name);

// Whether a run writes into an existing file of that name in place (the lock, the folder's state
// files, an MBOX file) rather than making it new: such a file must be the user's own.
bool is_written_in_place(std::string_view name);

// Removes the files that earlier versions kept at the top of the backup folder `root` and that
// no run reads any more (the entries themselves: a link there is removed, not followed).
void remove_retired_files(const std::filesystem::path& root);

}  // namespace korvanta::backup
