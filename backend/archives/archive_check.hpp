#pragma once
// The check of an encrypted archive against the folder it was made from: every file of the
// folder's file list compared by name and SHA-256 with the archive's entries.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archives/archive_check_records.hpp"
#include "common/expected.hpp"
#include "common/json.hpp"

namespace korvanta {

struct ArchiveCheckResult {
  std::uint64_t files = 0;
  std::uint64_t matched = 0;
  std::vector<std::string> missing;    // the first 20
  std::vector<std::string> differing;  // the first 20
  bool ok = false;
  // What a record of the check keeps: whether the manifest was listed, and each file as compared.
  ManifestFile manifest = ManifestFile::Listed;
  std::vector<ComparedFile> compared;
};

// `files`, `matched`, `missing`, `differing`, `ok`, in this order.
Json archive_check_json(const ArchiveCheckResult& result);

// Opens the archive with the password (either layout), takes the digest of every file entry, and
// compares the folder's files with them; the folder's manifest counts for the age layout only.
Expected<ArchiveCheckResult> compare_archive_with_source(const std::filesystem::path& archive,
                                                         const std::filesystem::path& source,
                                                         std::string_view password);

}  // namespace korvanta
