#include "explorer/ranged_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/owned_fd.hpp"

namespace korvanta {
namespace {

Failure open_failure() {
  return Failure(is_not_found(std::error_code(errno, std::generic_category())) ? FailureKind::NotFound
                                                                               : FailureKind::ReadFailed);
}

}  // namespace

Expected<std::vector<std::uint8_t>> read_range_task(const PathList& written_folders, const PathList& explorer_roots,
                                      const std::filesystem::path& path, std::uint64_t offset, std::uint64_t length) {
  auto resolved = validate_explorer_path(path, allowed_roots(written_folders, explorer_roots));
  if (!resolved) return resolved.failure();
  if (length > kMaxReadLength) return Failure(FailureKind::TooLarge);
  return read_resolved_range(*resolved, offset, length);
}

Expected<std::vector<std::uint8_t>> read_resolved_range(const std::filesystem::path& resolved, std::uint64_t offset,
                                                        std::uint64_t length) {
  struct stat st {};
  if (::stat(resolved.c_str(), &st) != 0) return open_failure();
  if (!S_ISREG(st.st_mode)) return Failure(FailureKind::ReadFailed);
  OwnedFd file(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (file.get() < 0) return open_failure();
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Failure(FailureKind::ReadFailed);
  std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  std::uint64_t count = offset >= size ? 0 : std::min(length, size - offset);
  std::vector<std::uint8_t> bytes(count);
  std::uint64_t done = 0;
  while (done < count) {
    ssize_t n = ::pread(file.get(), bytes.data() + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure(FailureKind::ReadFailed);
    if (n == 0) break;  // the file shrank while it was read
    done += static_cast<std::uint64_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace korvanta
