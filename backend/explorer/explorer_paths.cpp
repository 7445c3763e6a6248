#include "explorer/explorer_paths.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/path_parts.hpp"

namespace korvanta {
namespace {

bool starts_with_parts(const std::vector<std::string>& path, const std::vector<std::string>& root) {
  return root.size() <= path.size() && std::equal(root.begin(), root.end(), path.begin());
}

bool allows(const std::vector<std::string>& path, const std::vector<std::string>& root) {
  if (!starts_with_parts(path, root)) return false;
  return std::none_of(path.begin() + static_cast<std::ptrdiff_t>(root.size()), path.end(),
                      [](const std::string& name) { return name.starts_with('.'); });
}

std::filesystem::path from_parts(const std::vector<std::string>& parts, std::size_t count) {
  std::filesystem::path path;
  for (std::size_t i = 0; i < count; ++i) path /= parts[i];
  return path;
}

}  // namespace

Expected<std::filesystem::path> resolve_path(const std::filesystem::path& path, std::error_code& error) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) {
    error = std::error_code(errno, std::generic_category());
    return Failure(FailureKind::ReadFailed, error.message());
  }
  error.clear();
  return std::filesystem::path(resolved.get());
}

bool is_not_found(const std::error_code& error) {
  return error.category() == std::generic_category() && (error.value() == ENOENT || error.value() == ENOTDIR);
}

PathList canonical_roots(const PathList& paths) {
  PathList roots;
  roots.reserve(paths.size());
  for (const auto& path : paths) {
    std::error_code error;
    auto resolved = resolve_path(path, error);
    if (resolved) roots.push_back(std::move(*resolved));
  }
  return roots;
}

PathList allowed_roots(const PathList& written_folders, const PathList& explorer_roots) {
  PathList roots = canonical_roots(written_folders);
  roots.insert(roots.end(), explorer_roots.begin(), explorer_roots.end());
  return roots;
}

bool is_within(const std::filesystem::path& path, const std::filesystem::path& folder) {
  return starts_with_parts(path_parts(path), path_parts(folder));
}

bool is_under_root(const std::filesystem::path& path, const PathList& roots) {
  auto parts = path_parts(path);
  for (const auto& root : roots)
    if (allows(parts, path_parts(root))) return true;
  return false;
}

Expected<std::filesystem::path> validate_explorer_path(const std::filesystem::path& path, const PathList& roots) {
  if (!path.native().starts_with('/')) return Failure(FailureKind::NotAllowed);
  std::error_code first_error;
  auto resolved = resolve_path(path, first_error);
  if (resolved) {
    if (is_under_root(*resolved, roots)) return resolved;
    return Failure(FailureKind::NotAllowed);
  }
  // Trace the missing tail back to the nearest folder that exists, and judge the path by where
  // that folder lies.
  auto parts = path_parts(path);
  for (std::size_t kept = parts.size(); kept > 1;) {
    const std::string& name = parts[kept - 1];
    if (name == "..") return Failure(FailureKind::NotAllowed);
    --kept;
    std::error_code error;
    auto folder = resolve_path(from_parts(parts, kept), error);
    if (!folder) continue;
    std::filesystem::path candidate = *folder;
    for (std::size_t i = kept; i < parts.size(); ++i) candidate /= parts[i];
    if (!is_under_root(candidate, roots)) return Failure(FailureKind::NotAllowed);
    return Failure(is_not_found(first_error) ? FailureKind::NotFound : FailureKind::ReadFailed);
  }
  return Failure(FailureKind::NotAllowed);
}

std::filesystem::path display_path(const std::filesystem::path& caller_path, const std::filesystem::path& resolved) {
  for (const auto& part : path_parts(caller_path))
    if (part == "..") return resolved;
  return caller_path;
}

}  // namespace korvanta
