#include "common/file_io.hpp"

#include "common/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace korvanta {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code copy_rest_of_file(int from, int to) {
  for (;;) {
    ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
    if (n == 0) return {};
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return last_error();
    break;
  }
  std::vector<char> buffer(std::size_t{1} << 20);
  for (;;) {
    ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return last_error();
    if (n == 0) return {};
    if (std::error_code ec = write_all(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return ec;
  }
}

std::error_code write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

namespace {

std::error_code write_with_flags(const std::filesystem::path& path, std::string_view bytes, int flags,
                                 Durability durability) {
  OwnedFd fd(::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return last_error();
  std::error_code ec = write_all(fd.get(), bytes);
  if (!ec && durability == Durability::Synced && ::fsync(fd.get()) != 0) ec = last_error();
  if (std::error_code closed = fd.close(); !ec) ec = closed;
  return ec;
}

}  // namespace

std::error_code write_file(const std::filesystem::path& path, std::string_view bytes) {
  return write_with_flags(path, bytes, O_WRONLY | O_CREAT | O_TRUNC, Durability::Cached);
}

std::error_code write_file_synced(const std::filesystem::path& path, std::string_view bytes) {
  return write_with_flags(path, bytes, O_WRONLY | O_CREAT | O_TRUNC, Durability::Synced);
}

std::optional<std::string> read_file(const std::filesystem::path& path, ReadLimits limits) {
  std::string out;
  if (read_file(path, out, limits)) return std::nullopt;
  return out;
}

std::error_code read_file(const std::filesystem::path& path, std::string& out, ReadLimits limits) {
  return read_file_at(AT_FDCWD, path.c_str(), out, nullptr, limits);
}

std::error_code read_open_file(int fd, std::string& out, std::uint64_t max_bytes) {
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return last_error();
    if (n == 0) return {};
    if (static_cast<std::uint64_t>(n) > max_bytes - std::min<std::uint64_t>(max_bytes, out.size())) return too_large_error();
    // A file larger than the buffer gets its size reserved once instead of growing piece by piece.
    if (out.empty() && n == static_cast<ssize_t>(sizeof buffer)) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(st.st_size, max_bytes)));
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

std::error_code read_file_at(int dir_fd, const char* path, std::string& out, struct stat* opened, ReadLimits limits) {
  out.clear();
  OwnedFd fd;
  struct stat st {};
  if (std::error_code ec =
          open_regular_at(dir_fd, path, O_RDONLY, limits.follow_link ? Links::Followed : Links::NotFollowed, fd, &st))
    return ec;
  if (opened) *opened = st;
  // A file already longer than the limit is refused by its size, before any of it is read.
  std::error_code ec = static_cast<std::uint64_t>(st.st_size) > limits.max_bytes
                           ? too_large_error()
                           : read_open_file(fd.get(), out, limits.max_bytes);
  if (ec) out.clear();
  return ec;
}

bool entry_exists(const std::filesystem::path& path) {
  std::error_code ec;
  auto type = std::filesystem::symlink_status(path, ec).type();
  return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

}  // namespace korvanta
