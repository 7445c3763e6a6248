// The checks of the EML store's files: each file the manifest names read again and compared with
// its checksum.
#include <fmt/format.h>

#include <memory>
#include <vector>

#include "backup/early_readings.hpp"
#include "backup/eml_dir.hpp"
#include "backup/eml_files.hpp"
#include "backup/eml_store.hpp"
#include "backup/folder_map.hpp"
#include "common/hex.hpp"
#include "common/modified_utf7.hpp"
#include "common/regular_file.hpp"
#include "common/sha256.hpp"
#include "common/tasks.hpp"

namespace korvanta::backup {
namespace {

constexpr std::size_t kShownHashBytes = 12;

// A file read and hashed, or why it could not be.
struct FileReading {
  std::error_code error;
  Digest sha256{};
};

// At most the size the manifest gives the message is held in memory: a longer file is no copy of
// it, a changed one, whose checksum is then taken a piece at a time.
FileReading read_and_hash(const EmlDir& dir, const std::string& name, std::uint64_t size) {
  thread_local std::string bytes;  // one buffer for every file a thread reads
  std::error_code ec = dir.read_file(name, bytes, nullptr, size);
  FileReading reading{ec, {}};
  if (ec == too_large_error())
    reading.error = dir.hash_file(name, reading.sha256);
  else if (!ec)
    reading.sha256 = sha256_digest(bytes);
  return reading;
}

// Nothing at the path, or a part of it that is no directory.
bool is_missing(std::error_code ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// The first 12 bytes of a checksum text when they end on a character boundary, else all of it.
std::string shown_hash(const std::string& hash) {
  if (hash.size() <= kShownHashBytes || (static_cast<unsigned char>(hash[kShownHashBytes]) & 0xC0) == 0x80) return hash;
  return hash.substr(0, kShownHashBytes);
}

// What the reading of one entry's file shows, counted.
void tally_reading(const FolderManifest& f, const ManifestEntry& e, const FileReading& r, CopiesTally& tally) {
  if (!r.error && EntryChecksum(r.sha256) == e.sha256) {
    tally.verified += 1;
    return;
  }
  auto shown = [&] { return decode_modified_utf7(f.name) + "/" + eml_file_name(e.uid); };
  if (is_missing(r.error)) {
    tally.add_problem(f.name, [&] { return "Missing: " + shown(); });
    tally.missing += 1;
  } else if (r.error) {
    tally.add_problem(f.name, [&] { return fmt::format("Read error: {} \u2014 {}", shown(), r.error.message()); });
    tally.failed += 1;
  } else {
    tally.add_problem(f.name, [&] {
      return fmt::format("Hash mismatch: {} (expected {}, got {})", shown(), shown_hash(e.sha256.hex()),
                         shown_hash(hex_lower(r.sha256)));
    });
    tally.failed += 1;
  }
}

// One entry's file to check, in its folder's directory, and what reading it showed.
struct CheckedFile {
  const EmlDir* dir;
  const FolderManifest* folder;
  const ManifestEntry* entry;
  FileReading reading;
};

// Reads the files side by side, each unchanged since its early reading taken from there, and
// counts what they show in their order; `files` is emptied.
void check_files(TaskPool& pool, const EarlyReadings* early, std::vector<CheckedFile>& files, CopiesTally& tally) {
  for_each_index(pool, files.size(), [&](std::size_t i) {
    CheckedFile& f = files[i];
    auto unchanged = early ? early->unchanged(*f.dir, f.entry->uid) : std::nullopt;
    f.reading = unchanged ? FileReading{{}, unchanged->sha256}
                          : read_and_hash(*f.dir, eml_file_name(f.entry->uid), f.entry->size_bytes);
  });
  for (const CheckedFile& f : files) tally_reading(*f.folder, *f.entry, f.reading, tally);
  files.clear();
}

StoreRecheck recheck_of(CopiesTally tally, const std::vector<FolderRunRecord>& records) {
  tally.tell_unlisted();
  StoreRecheck r{tally.verified + tally.failed + tally.missing,
                 tally.verified,
                 tally.failed + tally.missing,
                 std::move(tally.issues),
                 {}};
  for (const FolderRunRecord& record : records) {
    auto problems = tally.problems_by_folder.find(record.backup_name);
    r.failed_by_record.push_back(problems == tally.problems_by_folder.end() ? 0 : problems->second);
  }
  return r;
}

}  // namespace

void EmlStore::check_saved(const FolderManifest& f, const FolderPlace& place, CopiesTally& tally) const {
  check_folders({&f}, {folder_dir_with_legacy_fallback(place, root_, f.name)}, tally);
}

// The files of all the folders are read and hashed side by side, kFilesCheckedAtOnce at a time whatever
// folders they lie in, with no wait between folders, but for those read early and unchanged since;
// what they show is counted in the manifest's order. The directories of a batch's files stay open
// until it is read.
void EmlStore::check_folders(const std::vector<const FolderManifest*>& folders,
                             const std::vector<std::filesystem::path>& dirs, CopiesTally& tally) const {
  std::vector<std::unique_ptr<EmlDir>> opened;
  std::vector<CheckedFile> files;
  files.reserve(EmlStore::kFilesCheckedAtOnce);
  for (std::size_t k = 0; k < folders.size(); ++k) {
    opened.push_back(std::make_unique<EmlDir>(root_, dirs[k]));
    for (const ManifestEntry& e : folders[k]->entries) {
      files.push_back({opened.back().get(), folders[k], &e, {}});
      if (files.size() < EmlStore::kFilesCheckedAtOnce) continue;
      check_files(*pool_, early_.get(), files, tally);
      opened.erase(opened.begin(), opened.end() - 1);  // the folder being listed stays open
    }
  }
  check_files(*pool_, early_.get(), files, tally);
}

StoreRecheck EmlStore::recheck(const ExportManifest& manifest, const std::vector<FolderRunRecord>& records) const {
  std::vector<std::string> names;
  std::vector<const FolderManifest*> folders;
  for (const FolderManifest& f : manifest.folders) {
    names.push_back(f.name);
    folders.push_back(&f);
  }
  FolderDirs on_disk = load_folder_map(root_, names, UnreadableMap::MovedAside).dirs;
  std::vector<std::filesystem::path> dirs;
  for (const FolderManifest* f : folders) dirs.push_back(folder_dir_with_legacy_fallback(on_disk, root_, f->name));
  CopiesTally tally;
  check_folders(folders, dirs, tally);
  return recheck_of(std::move(tally), records);
}

}  // namespace korvanta::backup
