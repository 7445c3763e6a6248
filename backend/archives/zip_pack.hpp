#pragma once
// Packing a file list into a ZIP file: files are deflated ahead on several threads, large ones in
// independent pieces, while the entries go into the file strictly in list order and only a bounded
// number of pieces waits in memory.
#include <cstddef>
#include <filesystem>
#include <vector>

#include "archives/archive_file_list.hpp"
#include "archives/formats/zip_writer.hpp"
#include "common/expected.hpp"

namespace korvanta {

// How many pieces (a file, or 1 MiB of a large one) are deflated ahead of the writer at most.
std::size_t zip_pieces_ahead();

// Writes every file of the list as an entry and finishes the archive. Failures: "Read file: …"
// (a file cannot be opened), "ZIP write: …", "ZIP start file: …", "ZIP finish: …", or the full disk
// of `disk_full_folder` when a write meets one.
Expected<void> pack_zip_entries(ZipWriter& writer, const ArchiveFiles& files,
                                const std::filesystem::path& disk_full_folder);

}  // namespace korvanta
