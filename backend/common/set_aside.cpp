#include "common/set_aside.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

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

// Renames without replacing; a file system without that kind of rename gets a plain one after the
// check the caller made. Answers errno, 0 on success.
int rename_no_replace(int dir_fd, const std::string& from, const std::string& to) {
  if (::renameat2(dir_fd, from.c_str(), dir_fd, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  return ::renameat(dir_fd, from.c_str(), dir_fd, to.c_str()) == 0 ? 0 : errno;
}

// Moves the companions that exist beside `name` along to `given`; errno of the first that failed.
int move_companions(int dir_fd, const std::string& name, const std::string& given,
                    std::initializer_list<std::string_view> companions) {
  for (auto suffix : companions) {
    std::string companion = name + std::string(suffix);
    if (!exists_at(dir_fd, companion)) continue;
    if (int failed = rename_no_replace(dir_fd, companion, given + std::string(suffix))) return failed;
  }
  return 0;
}

}  // namespace

std::error_code set_aside_at(int dir_fd, const std::string& name, std::string& given,
                             std::initializer_list<std::string_view> companions) {
  for (unsigned n = 0; n < kMaxCandidates; ++n) {
    given = name + (n == 0 ? ".bad" : ".bad." + std::to_string(n));
    if (any_taken(dir_fd, given, companions)) continue;
    int error_number = rename_no_replace(dir_fd, name, given);
    if (error_number == EEXIST || error_number == ENOTEMPTY) continue;  // taken meanwhile
    if (error_number == 0) error_number = move_companions(dir_fd, name, given, companions);
    return std::error_code(error_number, std::generic_category());
  }
  return std::make_error_code(std::errc::file_exists);
}

Expected<std::filesystem::path> set_aside(const std::filesystem::path& path,
                                          std::initializer_list<std::string_view> companions) {
  std::string given;
  if (std::error_code ec = set_aside_at(AT_FDCWD, path.string(), given, companions))
    return Failure(FailureKind::ReadFailed, "Failed to set " + path.string() + " aside: " + ec.message());
  return std::filesystem::path(given);
}

}  // namespace korvanta
