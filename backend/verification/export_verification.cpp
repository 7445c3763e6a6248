#include "verification/export_verification.hpp"

#include "common/disk_space.hpp"
#include "common/file_io.hpp"
#include "common/regular_file.hpp"
#include "common/json_reader.hpp"
#include "common/utf8.hpp"

namespace korvanta {

Expected<ExportCheckResult> verify_export_manifest(const std::filesystem::path& manifest_path,
                                                   const std::filesystem::path& export_dir) {
  std::string text;
  if (std::error_code ec = read_file(manifest_path, text)) {
    if (is_unexpected_file(ec))
      return Failure{FailureKind::ReadFailed, path_text(manifest_path) + ": " + ec.message()};
    return Failure{FailureKind::Other, "Failed to read manifest: " + ec.message()};
  }
  if (!is_valid_utf8(text))
    return Failure{FailureKind::Other, "Failed to read manifest: stream did not contain valid UTF-8"};
  backup::ExportManifest manifest;
  try {
    manifest = backup::parse_export_manifest(text);
  } catch (const JsonReadError& e) {
    return Failure{FailureKind::Other, std::string("Failed to parse manifest: ") + e.what()};
  }
  return verify_manifest_and_uids(manifest, export_dir);
}

}  // namespace korvanta
