#pragma once
// Unpacking the mail files of a ZIP into a new folder beside it, for the explorer to open.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "common/skipped_entries.hpp"
#include "explorer/explorer_paths.hpp"

namespace korvanta {

// The most entries a ZIP may hold to be unpacked; directory entries count.
inline constexpr std::uint64_t kMaxZipEntries = 200'000;

// Bytes the unpacking may still write: the free space less a margin, or a fixed amount when the
// free space is unknown.
struct SpaceBudget {
  bool unknown = false;
  std::uint64_t bytes = 0;
};

// The free space of the folder's volume less 50 MiB (0 below that); 16 GiB when it is unknown.
SpaceBudget unpack_space_budget(const std::filesystem::path& folder);

// Creates the output folder in `parent`, owner-only (0700) like all it will hold, named after the ZIP's stem ("korvanta-archive" when it
// has none usable): "backup", else "backup (2)" … "backup (999)". Fails with "WRITE_FAILED".
Expected<std::filesystem::path> create_unpack_folder(const std::filesystem::path& parent,
                                                     const std::filesystem::path& zip_path);

// What an import made: its folder, and the entries passed over because the file system refused
// their names (too long, or of characters it does not take).
struct UnpackedZip {
  std::filesystem::path folder;
  SkippedEntries refused;
};

// Checks the path and unpacks the ZIP's mail and backup files (is_mail_file_name) into a new
// folder beside it, never outside that folder, never over an existing file, within the space
// budget. Answers the folder's path (built on the caller's spelling of the ZIP's path). Failures:
// the path check's codes; "NOT_ALLOWED" for a ZIP inside a folder written in this run;
// "READ_FAILED" (also for records that cannot all have bytes of their own in the file: entries
// sharing a record), "TOO_MANY_FILES", "WRITE_FAILED", "TOO_LARGE", the full-disk text,
// "UNSUPPORTED_ZIP" (nothing written, some mail entry encrypted or of another method than stored
// or deflate), "NO_MAIL_FILES". A file whose copy fails is deleted; the folder and the files
// written before stay.
Expected<UnpackedZip> unpack_zip_task(const std::filesystem::path& path, const PathList& written_folders,
                                      const PathList& explorer_roots);

}  // namespace korvanta
