#pragma once
// Opening a file that may be anything a folder can hold: a named pipe or a device must neither
// hold the caller up nor be read as if it were a file, and a link is followed only when asked.
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/expected.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {

// Whether an opening follows a link in the place of the file it names.
enum class Links { NotFollowed, Followed };

// Opens `name` relative to the open folder `dir_fd` (AT_FDCWD: the working folder) with `flags`
// (O_CLOEXEC and O_NONBLOCK added, O_NOFOLLOW too unless Links::Followed), and keeps the descriptor
// in `fd` only when it is a regular file; `opened`, when given, gets its status. A link not
// followed or an entry of another kind gives not_regular_error.
std::error_code open_regular_at(int dir_fd, const char* name, int flags, Links links, OwnedFd& fd,
                                struct stat* opened = nullptr);

// Opens a file for reading only when it is a regular file (a link in its place followed only with
// Links::Followed). Failure: the system's description, or "not a regular file (a named pipe)" and the
// like.
Expected<OwnedFd> open_regular_file(const std::filesystem::path& path, Links links = Links::Followed);

// The error for an entry found where a regular file was expected: its message is
// "not a regular file (a named pipe)", "… (a link)" and the like.
std::error_code not_regular_error(mode_t mode);
// The error for a file longer than its reader reads: "larger than expected".
std::error_code too_large_error();
// Whether an existing entry is the user's own, as ssh holds its own folder: owned by the user
// running the program (compared with the effective user id, so that root too is held to it) and
// writable by no one else: no write bit for others, and none for the group unless the group has
// no member but the user (a user private group, as a umask of 002 leaves its folders). The error,
// else none, says why: "owned by user 1001 (mallory), not by user 0 (root) who runs the program",
// "writable by its group or others (mode 0666)".
std::error_code not_users_error(const struct stat& st);
// Whether an existing entry is one the program may write to or into in place: the user's own
// (not_users_error) and, for a file, with one link, "has 2 links (a hard link)" else.
std::error_code not_own_error(const struct stat& st);
// The part of not_own_error about links: for what is no folder, "has 2 links (a hard link)" unless
// it has exactly one. A reader that takes only files of one link asks this alone.
std::error_code second_link_error(const struct stat& st);
// The part of not_own_error about the owner: "owned by user 1001 (mallory), …" unless the user
// running the program owns it. A file that is only locked, never written, asks this alone.
std::error_code other_owner_error(const struct stat& st);
// Whether the error is one of not_own_error's.
bool is_not_own(const std::error_code& error);
// Whether the error is second_link_error's.
bool is_second_link(const std::error_code& error);
// Whether the error is not_users_error's "writable by its group or others".
bool is_open_to_others(const std::error_code& error);

// Whether the error is one of not_regular_error, too_large_error or not_own_error.
bool is_unexpected_file(const std::error_code& error);

// What a file of this mode is, for a text: "a named pipe", "a socket", "a device", "a folder", …
std::string file_kind_text(mode_t mode);

}  // namespace korvanta
