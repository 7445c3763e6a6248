#pragma once
// The one exclusive lock across processes (and between two opens in one process): flock on a
// lock file opened from a folder handle. A lock file is only locked, never written: its mode and
// its links do not matter, but it must be a regular file of the user's own.
#include <chrono>
#include <string>

#include "common/expected.hpp"
#include "common/folder_handle.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {

class FileLock {
 public:
  // What becomes of the lock file when the lock ends: it stays (the same file for every run), or
  // it goes with the lock, so that no lock file is left beside what it guarded.
  enum class Afterwards { Stays, Goes };

  // Locks the file `name` of `folder` (made with mode 0600 when missing), waiting up to `wait`
  // while another holds it; a zero wait does not wait. A link or anything but a regular file
  // there is refused, never followed, and so is a lock file of another user, never waited on. One
  // removed or replaced while this waited is locked anew. Failure: Busy "{path}: held by another
  // process" once the wait is over; UnexpectedEntry "{path}: not a regular file (a link)", "{path}:
  // owned by user …"; DiskFull for the folder; else Other "{path}: {system's description}".
  static Expected<FileLock> take(const FolderHandle& folder, const std::string& name, std::chrono::milliseconds wait,
                                 Afterwards afterwards = Afterwards::Stays);

  FileLock(FileLock&&) noexcept = default;
  // The lock held before ends as it would when destroyed.
  FileLock& operator=(FileLock&& other) noexcept;
  ~FileLock();

 private:
  FileLock(OwnedFd file, OwnedFd folder, std::string name)
      : folder_(std::move(folder)), name_(std::move(name)), file_(std::move(file)) {}
  void remove_lock_file() const;
  OwnedFd folder_;  // the folder the lock file goes from at the end; none when it stays
  std::string name_;
  OwnedFd file_;  // the lock ends when it closes, after the file has gone
};

}  // namespace korvanta
