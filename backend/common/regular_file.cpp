#include "common/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace korvanta {
namespace {

std::string system_text(int error_number) { return std::error_code(error_number, std::generic_category()).message(); }

}  // namespace

std::string file_kind_text(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISREG(mode)) return "a regular file";
  return "of another kind";
}

Expected<int> open_regular_file(const std::filesystem::path& path) {
  // O_NONBLOCK changes nothing for a regular file once it is open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failure(FailureKind::Other, system_text(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int error_number = errno;
    ::close(fd);
    return Failure(FailureKind::Other, system_text(error_number));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failure(FailureKind::Other, "not a regular file (" + file_kind_text(st.st_mode) + ")");
  }
  return fd;
}

}  // namespace korvanta
