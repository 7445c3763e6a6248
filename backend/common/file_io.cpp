#include "common/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korvanta {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

}  // namespace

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

std::error_code write_with_flags(const std::filesystem::path& path, std::string_view bytes, int flags, bool sync) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return last_error();
  std::error_code ec = write_all(fd, bytes);
  if (!ec && sync && ::fsync(fd) != 0) ec = last_error();
  if (::close(fd) != 0 && !ec) ec = last_error();
  return ec;
}

}  // namespace

std::error_code write_file(const std::filesystem::path& path, std::string_view bytes) {
  return write_with_flags(path, bytes, O_WRONLY | O_CREAT | O_TRUNC, false);
}

std::error_code write_file_synced(const std::filesystem::path& path, std::string_view bytes) {
  return write_with_flags(path, bytes, O_WRONLY | O_CREAT | O_TRUNC, true);
}

std::error_code append_to_file(const std::filesystem::path& path, std::string_view bytes) {
  return write_with_flags(path, bytes, O_WRONLY | O_CREAT | O_APPEND, false);
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::string out;
  if (read_file(path, out)) return std::nullopt;
  return out;
}

std::error_code read_file(const std::filesystem::path& path, std::string& out) {
  return read_file_at(AT_FDCWD, path.c_str(), out);
}

std::error_code read_file_at(int dir_fd, const char* path, std::string& out, struct stat* opened) {
  out.clear();
  int fd = ::openat(dir_fd, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return last_error();
  if (opened && ::fstat(fd, opened) != 0) {
    std::error_code ec = last_error();
    ::close(fd);
    return ec;
  }
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::error_code ec = last_error();
      ::close(fd);
      return ec;
    }
    if (n == 0) break;
    // A file larger than the buffer gets its size reserved once instead of growing piece by piece.
    if (out.empty() && n == static_cast<ssize_t>(sizeof buffer)) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

bool entry_exists(const std::filesystem::path& path) {
  std::error_code ec;
  auto type = std::filesystem::symlink_status(path, ec).type();
  return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

}  // namespace korvanta
