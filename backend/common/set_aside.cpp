#include "common/set_aside.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/folder_handle.hpp"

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

}  // namespace

std::error_code set_aside_at(int dir_fd, const std::string& name, std::string& given,
                             std::initializer_list<std::string_view> companions) {
  std::error_code ec = first_free_name(dir_fd, name, given, companions, [&](const std::string& candidate) {
    return rename_no_replace(dir_fd, name, dir_fd, candidate);
  });
  return ec ? ec : move_companions(dir_fd, name, given, companions);
}

std::error_code keep_aside_at(int dir_fd, const std::string& name, std::string& given) {
  return first_free_name(dir_fd, name, given, {}, [&](const std::string& candidate) {
    if (::linkat(dir_fd, name.c_str(), dir_fd, candidate.c_str(), 0) == 0) return std::error_code();
    return std::error_code(errno, std::generic_category());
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
