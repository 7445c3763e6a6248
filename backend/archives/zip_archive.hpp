#pragma once
// A plain ZIP file of a folder, written under "<output>.part" and moved into place when complete.
#include <filesystem>

#include "common/skipped_entries.hpp"
#include "common/expected.hpp"

namespace korvanta {

// Packs every file of the folder's archive file list (its manifest included) into the ZIP file at
// `output`, replacing a file there only at the final rename. A failure leaves no ".part" file.
// Answers what the folder held that is no file (named pipes, sockets, devices), left out.
Expected<SkippedEntries> build_zip_archive(const std::filesystem::path& source, const std::filesystem::path& output);

// The same while holding the output's lock (lock_archive_output): "BUSY" when another run holds it.
Expected<SkippedEntries> make_zip_archive(const std::filesystem::path& source, const std::filesystem::path& output);

}  // namespace korvanta
