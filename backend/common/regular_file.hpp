#pragma once
// Opening a file that may be anything a folder can hold: a named pipe or a device must neither
// hold the caller up nor be read as if it were a file, and a link is followed only when asked.
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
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
// What an entry's status shows that makes it not the user's own: its owner, a mode that lets
// others write, or a second link. Found as a value of its own, so that no owner, mode or count
// (root's user id 0) can read as "nothing found".
class NotOwn {
 public:
  enum class Reason { Owner, Mode, Links };
  NotOwn(Reason reason, unsigned found) : reason_(reason), found_(found) {}
  Reason reason() const { return reason_; }
  // The owner's user id, the mode, or the number of links.
  unsigned found() const { return found_; }
  // "owned by user 0 (root), not by user 1001 (alice) who runs the program", "writable by its
  // group or others (mode 0777)", "has 2 links (a hard link)".
  std::string text() const;
  // The same as an error for a reader that passes errors on: never "no error", whatever was found;
  // is_not_own and is_second_link tell it; its message is text().
  std::error_code error() const;
  bool operator==(const NotOwn&) const = default;

 private:
  Reason reason_;
  unsigned found_;
};

// Whether an existing entry is the user's own, as ssh holds its own folder: owned by the user
// running the program (compared with the effective user id, so that root too is held to it) and
// writable by no one else: no write bit for others, and none for the group unless the group has
// no member but the user (a user private group, as a umask of 002 leaves its folders). Where the
// mount fixes the modes (common/mount_modes.hpp: exFAT, FAT, NTFS), a mode says nothing of who may
// write, and what the user owns is the user's. `fd` is the entry opened or the folder holding it,
// for its file system. None when it is the user's own; else why not.
std::optional<NotOwn> not_users_reason(const struct stat& st, int fd);
// Whether an existing entry is one the program may write to or into in place: the user's own
// (not_users_reason) and, for a file, with one link.
std::optional<NotOwn> not_own_reason(const struct stat& st, int fd);
// The part of not_own_reason about links: for what is no folder, a count of links other than one.
// A reader that takes only files of one link asks this alone.
std::optional<NotOwn> second_link_reason(const struct stat& st);
// The part of not_own_reason about the owner: an owner other than the user running the program.
// A file that is only locked, never written, asks this alone.
std::optional<NotOwn> other_owner_reason(const struct stat& st);
// Whether the error is a NotOwn's.
bool is_not_own(const std::error_code& error);
// Whether the error is a NotOwn's about links.
bool is_second_link(const std::error_code& error);

// Whether the error is one of not_regular_error, too_large_error or a NotOwn's.
bool is_unexpected_file(const std::error_code& error);

// What a file of this mode is, for a text: "a named pipe", "a socket", "a device", "a folder", …
std::string file_kind_text(mode_t mode);

}  // namespace korvanta
