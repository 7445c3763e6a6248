#include "explorer/archive_access.hpp"

#include "common/path_parts.hpp"

namespace korvanta {

Expected<void> check_explorer_archive_access(const std::filesystem::path& archive,
                                             const std::optional<std::filesystem::path>& output_folder,
                                             const PathList& written_folders, const PathList& explorer_roots) {
  auto resolved = validate_explorer_path(archive, allowed_roots(written_folders, explorer_roots));
  if (!resolved) return resolved.failure();
  if (!output_folder) return {};
  std::error_code error;
  auto output = resolve_path(*output_folder, error);
  if (!output || !same_path_parts(*output, resolved->parent_path())) return Failure(FailureKind::NotAllowed);
  return {};
}

}  // namespace korvanta
