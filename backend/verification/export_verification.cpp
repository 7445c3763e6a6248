/*
 * Reads an export's manifest and passes it to the folder check, turning read and parse errors into
 * a Failure. The folder check starts only after the whole manifest has been read.
 */
#include "verification/export_verification.hpp"

#include "common/disk_space.hpp"
#include "common/folder_handle.hpp"
#include "common/json_reader.hpp"
#include "common/regular_file.hpp"

namespace korvanta {
namespace {

Failure parse_failure(const JsonReadError& e) {
  switch (e.kind()) {
    case JsonReadError::Kind::NotUtf8:
      return Failure{FailureKind::Other, "Failed to read manifest: stream did not contain valid UTF-8"};
    case JsonReadError::Kind::Unreadable:
      return Failure{FailureKind::Other, std::string("Failed to read manifest: ") + e.what()};
    case JsonReadError::Kind::TooLarge:
      return Failure{FailureKind::TooLarge, std::string("Failed to parse manifest: ") + e.what()};
    // Malformed leaves the switch for the general parse message below. With no default branch,
    // compilers can warn when a new kind is not handled.
    case JsonReadError::Kind::Malformed:
      break;
  }
  return Failure{FailureKind::Other, std::string("Failed to parse manifest: ") + e.what()};
}

}  // namespace

Expected<ExportCheckResult> verify_export_manifest(const std::filesystem::path& manifest_path,
                                                   const std::filesystem::path& export_dir) {
  backup::ExportManifest manifest;
  // The manifest is then read by its bare file name through this handle on its folder.
  auto dir = FolderHandle::open_chosen(manifest_path.parent_path());
  if (!dir) return Failure{FailureKind::Other, "Failed to read manifest: " + dir.failure().text};
  try {
    manifest = backup::read_manifest(*dir, manifest_path.filename(), backup::ManifestPart::Entries);
  } catch (const std::system_error& e) {
    // An unexpected file is told apart first and reported as ReadFailed with its path; other
    // system errors become Other.
    if (is_unexpected_file(e.code()))
      return Failure{FailureKind::ReadFailed, path_text(manifest_path) + ": " + e.code().message()};
    return Failure{FailureKind::Other, "Failed to read manifest: " + e.code().message()};
  } catch (const JsonReadError& e) {
    return parse_failure(e);
  }
  return verify_manifest_and_uids(manifest, export_dir);
}

}  // namespace korvanta
