#include "common/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "common/disk_space.hpp"
#include "common/regular_file.hpp"

namespace korvanta {
namespace {

// Times a lock file may be found replaced while the lock was awaited before the take gives up.
constexpr int kLockTries = 8;

Failure lock_failure(const std::filesystem::path& file, const std::error_code& ec) {
  return Failure(is_unexpected_file(ec) ? FailureKind::UnexpectedEntry : FailureKind::Other,
                 path_text(file) + ": " + ec.message());
}

std::error_code last_error() { return {errno, std::generic_category()}; }

// The lock file opened (made when missing); read access is enough for flock, so an existing lock
// file serves in a folder the user may not write to.
std::error_code open_lock_file(const std::filesystem::path& file, OwnedFd& out, struct stat& opened) {
  OwnedFd fd(::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (fd.get() < 0) {
    std::error_code ec = last_error();
    struct stat found {};
    if (::lstat(file.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) return not_regular_error(found.st_mode);
    return ec;
  }
  if (::fstat(fd.get(), &opened) != 0) return last_error();
  if (!S_ISREG(opened.st_mode)) return not_regular_error(opened.st_mode);
  out = std::move(fd);
  return {};
}

std::error_code wait_for_lock(int fd) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return last_error();
  return {};
}

// Whether the path still names the file that was locked.
bool still_there(const std::filesystem::path& file, const struct stat& locked) {
  struct stat now {};
  return ::lstat(file.c_str(), &now) == 0 && now.st_dev == locked.st_dev && now.st_ino == locked.st_ino;
}

}  // namespace

Expected<FileLock> FileLock::take(const std::filesystem::path& file) {
  for (int tries = 1;; ++tries) {
    OwnedFd fd;
    struct stat opened {};
    if (std::error_code ec = open_lock_file(file, fd, opened)) return lock_failure(file, ec);
    if (std::error_code ec = wait_for_lock(fd.get())) return lock_failure(file, ec);
    if (still_there(file, opened)) return FileLock(std::move(fd));
    if (tries == kLockTries) return lock_failure(file, std::make_error_code(std::errc::resource_unavailable_try_again));
  }
}

}  // namespace korvanta
