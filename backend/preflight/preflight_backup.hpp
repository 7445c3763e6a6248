#pragma once
// What an earlier backup in the planned backup folder already holds, as the pre-flight report
// shows it. Only reads; an unreadable file or folder counts as missing, but for the manifest.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "model/local_destination.hpp"
#include "preflight/preflight_manifest.hpp"
#include "preflight/preflight_snapshot.hpp"

namespace korvanta {

// What an earlier backup in the planned backup folder holds, read from the folder alone: each
// listed folder's messages by its files, and its manifest (a failure when one is there but cannot
// be read).
struct EarlierBackup {
  std::vector<std::uint32_t> counts;
  Expected<std::optional<ManifestCounts>> manifest;
};

// Whether the folder holds an earlier backup: a ".backup_info" or a ".last_run" file.
bool is_earlier_backup(const std::filesystem::path& dir);

// None without a planned folder, or when it holds no earlier backup.
std::optional<EarlierBackup> read_earlier_backup(const std::vector<std::string>& folders,
                                                 const std::optional<std::filesystem::path>& backup_dir,
                                                 ExportFormat format);

// Fills the report's existingMessages, newMessages, isIncremental and existingCreated and each
// folder's existingMessages, from what `read_earlier_backup` found for the report's folder details
// (in their order) and the totalMessages already in it. A manifest that could not be read adds its
// failure (ReadFailed, naming the path) to the warnings; the counts are then those of the files.
void add_earlier_backup(PreflightResult& report, const std::optional<EarlierBackup>& earlier);

// The entries of the folder whose name ends in ".eml" (exactly; sub-folders included, nothing
// entered); 0 when it cannot be read.
std::uint32_t count_eml_entries(const std::filesystem::path& folder);

}  // namespace korvanta
