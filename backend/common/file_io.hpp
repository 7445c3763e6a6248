#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvanta {

// Creates the file or empties an existing one, writes every byte and closes it.
std::error_code write_file(const std::filesystem::path& path, std::string_view bytes);

// The same, but the bytes are forced to the disk before the file is closed.
std::error_code write_file_synced(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a file, or none when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);
// The same into `out`, with the system's error when the file cannot be opened or read.
std::error_code read_file(const std::filesystem::path& path, std::string& out);
// The same for a path relative to the open directory `dir_fd` (AT_FDCWD: the working folder);
// `opened`, when given, gets the file's status as it was opened, before anything was read.
std::error_code read_file_at(int dir_fd, const char* path, std::string& out, struct stat* opened = nullptr);

// Writes every byte to the open file, going on after short writes and interruptions.
std::error_code write_all(int fd, std::string_view bytes);

// Whether anything is at the path itself (a dangling link too; links are not followed).
bool entry_exists(const std::filesystem::path& path);

// Appends the bytes in one write (the file is created when missing).
std::error_code append_to_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace korvanta
