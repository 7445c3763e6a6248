#pragma once
// Writes a folder as an encrypted archive: an age v1 file (one scrypt passphrase, work factor
// 18 + strength level) over one gzip member over a GNU tar stream of the folder's file list.
#include <filesystem>
#include <string_view>

#include "common/skipped_entries.hpp"
#include "common/expected.hpp"

namespace korvanta {

// Work factor 18 + level; the level is 0, 1 or 2.
inline constexpr int kArchiveBaseWorkFactor = 18;

// Writes "<archive>.part" beside the archive and moves it over the archive only when complete;
// after a failure nothing of the attempt is left and an older archive is unchanged. A full disk
// fails with the DiskFull kind for the archive's folder. Answers what the folder held that is no
// file (named pipes, sockets, devices), which the archive leaves out.
Expected<SkippedEntries> write_age_archive(const std::filesystem::path& source, const std::filesystem::path& archive,
                                 std::string_view password, int strength_level);

// The folder that holds the file: its parent, or "." when it has none.
std::filesystem::path folder_of(const std::filesystem::path& file);

}  // namespace korvanta
