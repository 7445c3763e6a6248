#pragma once
// The check of a local export folder against its manifest, without the server: every EML file is
// re-read and its SHA-256 compared; every MBOX folder's file must exist and its UID tracking list
// as many UIDs as the manifest records; the manifest's own checksum is recomputed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "backup/manifest.hpp"

namespace korvanta {

struct ExportCheckResult {
  std::uint64_t verified = 0;
  std::uint64_t failed = 0;   // EML files that could not be read or whose checksum differs
  std::uint64_t missing = 0;  // entries counted as missing
  std::uint64_t total = 0;    // the manifest's total_messages, as stored
  std::vector<std::string> issues;
  std::string status;  // "verified", "warnings" or "failed"
  // Folder name (as in the manifest) -> its EML problems; ordered by the names' bytes.
  std::map<std::string, std::uint64_t> problems_by_folder;
};

inline constexpr const char* kManifestIntegrityIssue =
    "Manifest integrity check failed: manifest_hash does not match entry hashes";

// Checks the export folder against the manifest. A non-empty manifest_hash that differs from the
// entries' checksum means the manifest was changed after it was written: the status is then
// "failed". An unparsable ".folder_map.json" is moved aside to ".folder_map.json.bad".
ExportCheckResult verify_manifest_and_uids(const backup::ExportManifest& manifest,
                                           const std::filesystem::path& export_dir);

// The result as compact JSON text, members in field order.
std::string export_check_json(const ExportCheckResult& result);

}  // namespace korvanta
