#pragma once
// What an earlier backup in the planned backup folder already holds, as the pre-flight report
// shows it. Only reads; an unreadable file or folder counts as missing, but for the manifest.
#include <filesystem>
#include <optional>

#include "model/local_destination.hpp"
#include "preflight/preflight_snapshot.hpp"

namespace korvanta {

// Fills the report's existingMessages, newMessages, isIncremental and existingCreated and each
// folder's existingMessages, from the folder details (names) and totalMessages already in it.
// Without a planned folder, or when it holds neither ".backup_info" nor ".last_run", there is no
// earlier backup. A manifest that is there but cannot be read adds its failure (ReadFailed, naming
// the path) to the warnings; the counts are then those of the files.
void add_earlier_backup(PreflightResult& report, const std::optional<std::filesystem::path>& backup_dir,
                        ExportFormat format);

// The entries of the folder whose name ends in ".eml" (exactly; sub-folders included, nothing
// entered); 0 when it cannot be read.
std::uint32_t count_eml_entries(const std::filesystem::path& folder);

}  // namespace korvanta
