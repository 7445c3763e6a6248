#include "backup/backup_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/disk_space.hpp"
#include "common/folder_handle.hpp"

namespace korvanta::backup {

Expected<BackupFolderLock> BackupFolderLock::acquire(const std::filesystem::path& backup_root) {
  std::filesystem::path file = backup_root / kLockFile;
  std::error_code ec;
  auto root = FolderHandle::open(backup_root, {}, false, &ec);
  OwnedFd opened;
  if (root) ec = root->open_file(kLockFile, O_RDWR, true, opened);
  if (!root || ec) {
    if (is_disk_full(ec)) return disk_full_failure(backup_root);
    if (!root) return Failure{root.failure().kind, "Failed to create output directory: " + root.failure().text};
    return file_failure("Failed to create output directory: could not open", file, ec);
  }
  int fd = opened.release();
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      return Failure{FailureKind::Other, "Another backup is already writing into " + path_text(backup_root) +
                                             ". Wait until it has finished, then start this job again."};
    return Failure{FailureKind::Other, "Failed to create output directory: could not lock " + path_text(file) + ": " +
                                           std::error_code(error, std::generic_category()).message()};
  }
  return BackupFolderLock(fd);
}

BackupFolderLock& BackupFolderLock::operator=(BackupFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

BackupFolderLock::~BackupFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace korvanta::backup
