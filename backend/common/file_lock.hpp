#pragma once
// An exclusive lock that holds across processes: flock on a lock file, which is never removed, so
// that every process that takes it locks the same file.
#include <filesystem>

#include "common/expected.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {

class FileLock {
 public:
  // Waits until the lock on `file` is this process's alone. The file is made with mode 0600 when
  // missing; a link or anything but a regular file in its place is refused, never followed. One
  // that is removed or replaced while this waits is locked anew. Failure: Other with the system's
  // description, or UnexpectedEntry for what is not a regular file.
  static Expected<FileLock> take(const std::filesystem::path& file);

 private:
  explicit FileLock(OwnedFd fd) : fd_(std::move(fd)) {}
  OwnedFd fd_;  // the lock ends when it closes
};

}  // namespace korvanta
