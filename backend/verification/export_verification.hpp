#pragma once
// Verifying a local export at any time: its ".manifest.json" read strictly, then the check of the
// folder against it.
#include <filesystem>

#include "common/expected.hpp"
#include "verification/export_check.hpp"

namespace korvanta {

inline constexpr const char* kNoManifestFound =
    "No .manifest.json found in this directory. This export may predate integrity tracking.";

// Reads and parses the manifest, then checks the export folder (used as given) against it. Fails
// with "Failed to read manifest: {}" or "Failed to parse manifest: {}".
Expected<ExportCheckResult> verify_export_manifest(const std::filesystem::path& manifest_path,
                                                   const std::filesystem::path& export_dir);

}  // namespace korvanta
