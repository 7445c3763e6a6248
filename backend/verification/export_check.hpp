#pragma once
// The check of a local export folder against its manifest, without the server: every EML file is
// re-read and its SHA-256 compared; every MBOX folder's file must exist, its UID tracking list
// as many UIDs as the manifest records, and each record whose place the manifest keeps must hold
// its message; the manifest's own checksum is recomputed.
#include <cstdint>
#include <filesystem>
#include <string>

#include "backup/manifest.hpp"
#include "backup/message_store.hpp"

namespace korvanta {

// The store's tally of the copies (failed: EML files or MBOX records that could not be read or
// whose checksum differs; problems_by_folder: those problems), with the manifest's figures.
struct ExportCheckResult : backup::CopiesTally {
  std::uint64_t total = 0;  // the manifest's total_messages, as stored
  std::string status;       // "verified", "warnings" or "failed"
};

inline constexpr const char* kManifestIntegrityIssue =
    "Manifest integrity check failed: manifest_hash does not match entry hashes";
inline constexpr const char* kManifestTotalIssue =
    "Manifest integrity check failed: total_messages does not match the entries";

// Checks the export folder against the manifest. A non-empty manifest_hash that differs from the
// entries' checksum, or a total_messages other than the number of entries, means the manifest was
// changed after it was written: the status is then "failed". Nothing in the export folder is
// changed.
ExportCheckResult verify_manifest_and_uids(const backup::ExportManifest& manifest,
                                           const std::filesystem::path& export_dir);

// The result as compact JSON text, members in field order.
std::string export_check_json(const ExportCheckResult& result);

}  // namespace korvanta
