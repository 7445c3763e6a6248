#pragma once
// The records of archives that passed their check against their source folder in this run: the
// folder, the archive, the archive file's stamp and the list of files that were compared.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "archives/archive_file_list.hpp"
#include "common/expected.hpp"

namespace korvanta {

// An archive file's size and last modification time in nanoseconds, links followed.
struct ArchiveStamp {
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const ArchiveStamp&) const = default;
};

// Nothing when the file's metadata cannot be read.
std::optional<ArchiveStamp> vault_file_stamp(const std::filesystem::path& path);

// One file of a source folder as the check compared it.
struct ComparedFile {
  std::string entry_name;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const ComparedFile&) const = default;
};

// A listed file with its size and modification time now (0 and 0 when its metadata cannot be read).
ComparedFile compared_file(const ArchiveFile& file);

// The folder's archive file list with each file's size and modification time (0 and 0 for a
// file whose metadata cannot be read). Fails as the file list does.
Expected<std::vector<ComparedFile>> compared_file_list(const std::filesystem::path& folder, ManifestFile manifest);

struct ArchiveCheckRecord {
  std::filesystem::path source;
  std::filesystem::path archive;
  ArchiveStamp stamp;
  ManifestFile manifest = ManifestFile::Listed;  // whether the folder's manifest was among the compared files
  std::vector<ComparedFile> files;
};

// The records of the run behind one lock; unusable once a holder threw while holding it.
struct ArchiveCheckRecords {
  std::mutex mutex;
  std::vector<ArchiveCheckRecord> records;
  bool unusable = false;
};

// Replaces the records of the same source folder (slash and backslash alike) by this one; does
// nothing when the records are unusable.
void store_check_record(ArchiveCheckRecords& records, ArchiveCheckRecord record);

// The first record of exactly this folder and archive whose stamp the archive file still has;
// nothing when there is none, an error when the records are unusable.
Expected<std::optional<ArchiveCheckRecord>> find_check_record(ArchiveCheckRecords& records,
                                                               const std::filesystem::path& source,
                                                               const std::filesystem::path& archive);

}  // namespace korvanta
