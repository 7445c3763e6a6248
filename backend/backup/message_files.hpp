#pragma once
// What the message files of both formats share: the folder's directory inside the backup folder
// and the text of a failed write.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "backup/folder_names.hpp"
#include "common/expected.hpp"

namespace korvanta::backup {

// The directory of the folder inside the backup folder.
std::filesystem::path folder_path(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                  std::string_view imap_name);

// DiskFull for the backup folder when the error means a full disk, else
// "{context}: {system's description}".
Failure io_failure(std::string_view context, const std::filesystem::path& backup_root, const std::error_code& error);
// The same for a file: a link or another entry in its place gives UnexpectedEntry naming `file`.
Failure io_failure(std::string_view context, const std::filesystem::path& backup_root,
                   const std::filesystem::path& file, const std::error_code& error);
// The same for a folder's directory that FolderHandle::open could not reach: its failure, with
// `context` before it, unless the disk is full.
Failure io_failure(std::string_view context, const std::filesystem::path& backup_root, const std::error_code& error,
                   Failure reached);

}  // namespace korvanta::backup
