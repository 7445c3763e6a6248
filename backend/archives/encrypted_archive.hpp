#pragma once
// The work of the encrypted archive command: its checks of the output name, and the blocking body
// that writes the archive and, when asked, its recovery file in the order that keeps them matched.
#include <filesystem>
#include <optional>
#include <string>

#include "common/skipped_entries.hpp"
#include "common/expected.hpp"

namespace korvanta {

// The file name's extension must be `extension` in any ASCII case; without `overwrite` nothing may
// be at the path ("EXISTS", a dangling link too).
Expected<void> check_archive_output_path(const std::filesystem::path& path, std::string_view extension, bool overwrite);

// "maximum" 2, "strong" 1, anything else 0.
int archive_strength_level(const std::optional<std::string>& strength);

struct MadeArchive {
  std::optional<std::string> recovery_code;  // in its display form, when one was made
  SkippedEntries skipped;                    // what the folder held that is no file
};

// Writes the archive (and its recovery file when asked) while holding the archive's lock
// (lock_archive_output: "BUSY" when another run holds it). "RECOVERY_NOT_WRITTEN:…" is the one failure after which
// the new archive is in place.
Expected<MadeArchive> make_encrypted_archive(const std::filesystem::path& source,
                                             const std::filesystem::path& archive, const std::string& password,
                                             int strength_level, bool recovery);

}  // namespace korvanta
