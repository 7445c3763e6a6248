#include "common/set_aside.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/owned_fd.hpp"
#include "common/regular_file.hpp"

namespace korvanta {
namespace {

constexpr unsigned kMaxCandidates = 100000;

bool exists_at(int dir_fd, const std::string& name) {
  struct stat st {};
  return ::fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool any_taken(int dir_fd, const std::string& candidate, std::initializer_list<std::string_view> companions) {
  if (exists_at(dir_fd, candidate)) return true;
  for (auto suffix : companions)
    if (exists_at(dir_fd, candidate + std::string(suffix))) return true;
  return false;
}

// Moves the companions that exist beside `name` along to `given`; the error of the first that failed.
std::error_code move_companions(int dir_fd, const std::string& name, const std::string& given,
                                std::initializer_list<std::string_view> companions) {
  for (auto suffix : companions) {
    std::string companion = name + std::string(suffix);
    if (!exists_at(dir_fd, companion)) continue;
    if (auto failed = rename_no_replace(dir_fd, companion, dir_fd, given + std::string(suffix))) return failed;
  }
  return {};
}

// Tries `place` (which never replaces an entry) with each free name of "<name>.bad", "<name>.bad.1", ….
template <typename Place>
std::error_code first_free_name(int dir_fd, const std::string& name, std::string& given,
                                std::initializer_list<std::string_view> companions, Place place) {
  for (unsigned n = 0; n < kMaxCandidates; ++n) {
    given = name + (n == 0 ? ".bad" : ".bad." + std::to_string(n));
    if (any_taken(dir_fd, given, companions)) continue;
    std::error_code ec = place(given);
    if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) continue;  // taken meanwhile
    return ec;
  }
  return std::make_error_code(std::errc::file_exists);
}

std::error_code last_error() { return {errno, std::generic_category()}; }

// Whether a link failed because the file system has none (exFAT and FAT answer EPERM).
bool gives_no_second_name(const std::error_code& ec) {
  return ec == std::errc::operation_not_permitted || ec == std::errc::not_supported ||
         ec == std::errc::operation_not_supported || ec == std::errc::function_not_supported ||
         ec == std::errc::too_many_links;
}

// Copies the regular file `name` (no link followed) into the new file `copy` beside it, forced to
// the disk with the folder's entries; none is left when that fails. EEXIST when `copy` is taken.
std::error_code copy_aside(int dir_fd, const std::string& name, const std::string& copy) {
  OwnedFd source;
  if (std::error_code ec = open_regular_at(dir_fd, name.c_str(), O_RDONLY, Links::NotFollowed, source)) return ec;
  OwnedFd out(::openat(dir_fd, copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (out.get() < 0) return last_error();
  std::error_code ec = copy_rest_of_file(source.get(), out.get());
  if (!ec && ::fsync(out.get()) != 0) ec = last_error();
  if (std::error_code closed = out.close(); !ec) ec = closed;
  // Some drivers cannot force a folder (EINVAL): the copy's own data is on the disk all the same.
  if (!ec && dir_fd != AT_FDCWD && ::fsync(dir_fd) != 0 && errno != EINVAL && errno != ENOSYS) ec = last_error();
  if (ec) ::unlinkat(dir_fd, copy.c_str(), 0);
  return ec;
}

}  // namespace

std::error_code set_aside_at(int dir_fd, const std::string& name, std::string& given,
                             std::initializer_list<std::string_view> companions) {
  std::error_code ec = first_free_name(dir_fd, name, given, companions, [&](const std::string& candidate) {
    return rename_no_replace(dir_fd, name, dir_fd, candidate);
  });
  return ec ? ec : move_companions(dir_fd, name, given, companions);
}

std::error_code keep_aside_at(int dir_fd, const std::string& name, std::string& given) {
  bool copying = false;  // the file system has no second names
  return first_free_name(dir_fd, name, given, {}, [&](const std::string& candidate) {
    if (!copying) {
      if (::linkat(dir_fd, name.c_str(), dir_fd, candidate.c_str(), 0) == 0) return std::error_code();
      std::error_code ec = last_error();
      if (!gives_no_second_name(ec)) return ec;
      copying = true;
    }
    return copy_aside(dir_fd, name, candidate);
  });
}

Expected<std::filesystem::path> set_aside(const std::filesystem::path& path,
                                          std::initializer_list<std::string_view> companions) {
  std::string given;
  if (std::error_code ec = set_aside_at(AT_FDCWD, path.string(), given, companions))
    return Failure(FailureKind::ReadFailed, "Failed to set " + path.string() + " aside: " + ec.message());
  return std::filesystem::path(given);
}

}  // namespace korvanta
