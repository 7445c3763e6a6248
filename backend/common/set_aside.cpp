#include "common/set_aside.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "common/file_io.hpp"

namespace korvanta {
namespace {

constexpr unsigned kMaxCandidates = 100000;

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix) {
  return std::filesystem::path(path.string() + std::string(suffix));
}

bool any_taken(const std::filesystem::path& candidate, std::initializer_list<std::string_view> companions) {
  if (entry_exists(candidate)) return true;
  for (auto suffix : companions)
    if (entry_exists(with_suffix(candidate, suffix))) return true;
  return false;
}

// Renames without replacing; a file system without that kind of rename gets a plain one after the
// check the caller made. Answers errno, 0 on success.
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

Failure aside_failure(const std::filesystem::path& path, int error_number) {
  return Failure(FailureKind::ReadFailed, "Failed to set " + path.string() + " aside: " +
                                              std::error_code(error_number, std::generic_category()).message());
}

}  // namespace

Expected<std::filesystem::path> set_aside(const std::filesystem::path& path,
                                          std::initializer_list<std::string_view> companions) {
  for (unsigned n = 0; n < kMaxCandidates; ++n) {
    auto candidate = with_suffix(path, n == 0 ? ".bad" : ".bad." + std::to_string(n));
    if (any_taken(candidate, companions)) continue;
    int error_number = rename_no_replace(path, candidate);
    if (error_number == EEXIST || error_number == ENOTEMPTY) continue;  // taken meanwhile
    if (error_number != 0) return aside_failure(path, error_number);
    for (auto suffix : companions) {
      auto companion = with_suffix(path, suffix);
      if (!entry_exists(companion)) continue;
      if (int failed = rename_no_replace(companion, with_suffix(candidate, suffix)))
        return aside_failure(companion, failed);
    }
    return candidate;
  }
  return aside_failure(path, EEXIST);
}

}  // namespace korvanta
