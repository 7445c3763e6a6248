#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvanta {

// Whether a file written is forced to the disk before it is done with.
enum class Durability { Cached, Synced };

// Creates the file (mode 0600) or empties an existing one, writes every byte and closes it; a link
// in the file's place is not followed (the write fails).
std::error_code write_file(const std::filesystem::path& path, std::string_view bytes);

// The same, but the bytes are forced to the disk before the file is closed.
std::error_code write_file_synced(const std::filesystem::path& path, std::string_view bytes);

// What a reader of a whole file reads at most, and whether a link in the file's place is followed.
inline constexpr std::uint64_t kReadFileBound = std::uint64_t{1} << 30;  // 1 GiB
struct ReadLimits {
  std::uint64_t max_bytes = kReadFileBound;
  bool follow_link = false;
};

// The whole content of a regular file, or none when it cannot be read (a link in its place, a
// named pipe, a device or a file longer than the limit is not read; one whose size is already
// beyond the limit when it is opened is refused without reading).
std::optional<std::string> read_file(const std::filesystem::path& path, ReadLimits limits = {});
// The same into `out`, with the system's error when the file cannot be opened or read, or the
// error of common/regular_file.hpp for what is not a regular file or is too long.
std::error_code read_file(const std::filesystem::path& path, std::string& out, ReadLimits limits = {});
// The same for a path relative to the open directory `dir_fd` (AT_FDCWD: the working folder);
// `opened`, when given, gets the file's status as it was opened, before anything was read.
std::error_code read_file_at(int dir_fd, const char* path, std::string& out, struct stat* opened = nullptr,
                             ReadLimits limits = {});
// Reads what is left of an open file into `out`, at most `max_bytes` (too_large_error beyond).
std::error_code read_open_file(int fd, std::string& out, std::uint64_t max_bytes);

// Writes every byte to the open file, going on after short writes and interruptions.
std::error_code write_all(int fd, std::string_view bytes);

// Copies what is left of the open file `from`, from its position, to `to`: in the kernel where the
// file system can, else through a buffer.
std::error_code copy_rest_of_file(int from, int to);

// Whether anything is at the path itself (a dangling link too; links are not followed).
bool entry_exists(const std::filesystem::path& path);

}  // namespace korvanta
