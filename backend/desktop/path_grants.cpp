/*
 * Remembers granted files and folders and checks paths against them; grants and checks resolve
 * paths the same way, so both sides compare in one form.
 */
#include "desktop/path_grants.hpp"

#include <algorithm>
#include <system_error>

#include "config/permissions.hpp"

namespace korvanta {
namespace {

std::filesystem::path resolved(const std::filesystem::path& path) {
  std::error_code ec;
  // Works for a file not yet created: the existing part has its symlinks followed, the rest is
  // only normalized.
  auto canonical = std::filesystem::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : canonical;
}

}  // namespace

void PathGrants::grant_file(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  files_.push_back(resolved(path));
}

void PathGrants::grant_folder(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  folders_.push_back(resolved(path));
}

bool PathGrants::admits(const std::filesystem::path& path) const {
  if (!path.is_absolute()) return false;
  auto target = resolved(path);
  std::lock_guard lock(mutex_);
  return std::find(files_.begin(), files_.end(), target) != files_.end() ||
         std::any_of(folders_.begin(), folders_.end(), [&](const auto& folder) { return is_within_folder(target, folder); });
}

}  // namespace korvanta
