// The checks of the EML store's files: each file the manifest names read again and compared with
// its checksum.
#include <fmt/format.h>

#include "backup/eml_store.hpp"
#include "backup/folder_map.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"

namespace korvanta::backup {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kShownHashBytes = 12;

bool has_metadata(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// The first 12 bytes of a checksum text when they end on a character boundary, else all of it.
std::string shown_hash(const std::string& hash) {
  if (hash.size() <= kShownHashBytes || (static_cast<unsigned char>(hash[kShownHashBytes]) & 0xC0) == 0x80) return hash;
  return hash.substr(0, kShownHashBytes);
}

void problem(CopiesTally& tally, const FolderManifest& f, std::string issue) {
  tally.problems_by_folder[f.name] += 1;
  tally.issues.push_back(std::move(issue));
}

StoreRecheck recheck_of(CopiesTally tally, const std::vector<FolderRunRecord>& records) {
  StoreRecheck r{tally.verified + tally.failed + tally.missing, tally.verified, tally.failed + tally.missing,
                 std::move(tally.issues), {}};
  for (const FolderRunRecord& record : records) {
    auto problems = tally.problems_by_folder.find(record.backup_name);
    r.failed_by_record.push_back(problems == tally.problems_by_folder.end() ? 0 : problems->second);
  }
  return r;
}

}  // namespace

void EmlStore::check_saved(const FolderManifest& f, CopiesTally& tally) const {
  fs::path dir = folder_dir_with_legacy_fallback(dirs_, root_, f.name);
  for (const ManifestEntry& e : f.entries) {
    std::string shown = fmt::format("{}/{}.eml", f.name, e.uid);
    fs::path file = dir / fmt::format("{}.eml", e.uid);
    if (!has_metadata(file)) {
      problem(tally, f, "Missing: " + shown);
      tally.missing += 1;
      continue;
    }
    std::string bytes;
    if (std::error_code ec = read_file(file, bytes)) {
      problem(tally, f, fmt::format("Read error: {} \u2014 {}", shown, ec.message()));
      tally.failed += 1;
      continue;
    }
    std::string got = sha256_hex(bytes);
    if (got != e.sha256) {
      problem(tally, f, fmt::format("Hash mismatch: {} (expected {}, got {})", shown, shown_hash(e.sha256), shown_hash(got)));
      tally.failed += 1;
      continue;
    }
    tally.verified += 1;
  }
}

StoreRecheck EmlStore::recheck(const ExportManifest& manifest, const std::vector<FolderRunRecord>& records) const {
  std::vector<std::string> names;
  for (const FolderManifest& f : manifest.folders) names.push_back(f.name);
  FolderDirs on_disk = load_folder_map(root_, names, true).dirs;
  EmlStore files(root_, on_disk, std::nullopt, held_);
  CopiesTally tally;
  for (const FolderManifest& f : manifest.folders) files.check_saved(f, tally);
  return recheck_of(std::move(tally), records);
}

}  // namespace korvanta::backup
