// The checks of the EML store's files: each file the manifest names read again and compared with
// its checksum.
#include <fmt/format.h>

#include <time.h>

#include <memory>

#include "backup/checked_files.hpp"
#include "backup/early_readings.hpp"
#include "backup/eml_dir.hpp"
#include "backup/eml_files.hpp"
#include "backup/eml_store.hpp"
#include "backup/folder_map.hpp"
#include "common/hex.hpp"
#include "common/sha256.hpp"
#include "common/work_pool.hpp"

namespace korvanta::backup {
namespace {

constexpr std::size_t kShownHashBytes = 12;

// A file read and hashed, or why it could not be; with its state when its times lay a second
// back as it was read. `recorded`: not read, its checksum the one an earlier check recorded.
struct FileReading {
  std::error_code error;
  std::string sha256;
  std::optional<CheckedFile> settled;
  bool recorded = false;
};

FileReading reading_of(const CheckedFile& file, bool settled, bool recorded = false) {
  return {{}, hex_lower(file.sha256), settled ? std::optional(file) : std::nullopt, recorded};
}

// At most the size the manifest gives the message is read: a longer file is no copy of it.
FileReading read_and_hash(const EmlDir& dir, const std::string& name, std::uint64_t size, timespec now) {
  thread_local std::string bytes;  // one buffer for every file a thread reads
  struct stat st {};
  if (std::error_code ec = dir.read_file(name, bytes, &st, size)) return {ec, {}, {}};
  return reading_of(CheckedFile{state_of(st), sha256_digest(bytes)}, settled_before(st, now));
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

void problem(CopiesTally& tally, const FolderManifest& f, std::string issue) {
  tally.problems_by_folder[f.name] += 1;
  tally.issues.push_back(std::move(issue));
}

// What the reading of one entry's file shows, counted.
void tally_reading(const FolderManifest& f, const ManifestEntry& e, const FileReading& r, CopiesTally& tally) {
  if (!r.error && r.sha256 == e.sha256) {
    (r.recorded ? tally.unchanged : tally.verified) += 1;
    return;
  }
  std::string shown = f.name + "/" + eml_file_name(e.uid);
  if (is_missing(r.error)) {
    problem(tally, f, "Missing: " + shown);
    tally.missing += 1;
  } else if (r.error) {
    problem(tally, f, fmt::format("Read error: {} \u2014 {}", shown, r.error.message()));
    tally.failed += 1;
  } else {
    problem(tally, f,
            fmt::format("Hash mismatch: {} (expected {}, got {})", shown, shown_hash(e.sha256), shown_hash(r.sha256)));
    tally.failed += 1;
  }
}

StoreRecheck recheck_of(CopiesTally tally, const std::vector<FolderRunRecord>& records) {
  StoreRecheck r{tally.verified + tally.failed + tally.missing,
                 tally.verified,
                 tally.failed + tally.missing,
                 tally.unchanged,
                 std::move(tally.issues),
                 {}};
  for (const FolderRunRecord& record : records) {
    auto problems = tally.problems_by_folder.find(record.backup_name);
    r.failed_by_record.push_back(problems == tally.problems_by_folder.end() ? 0 : problems->second);
  }
  return r;
}

}  // namespace

void EmlStore::check_saved(const FolderManifest& f, CopiesTally& tally) const {
  check_folders(dirs_, {&f}, tally, nullptr);
}

// The files of all the folders are read and hashed side by side in one go, with no wait between
// folders, but for those read ahead and unchanged since and those whose recorded checksum the
// manifest holds; what they show is counted in the manifest's order. `whole`, when given, gets
// each file found whole whose state is settled.
void EmlStore::check_folders(const FolderDirs& dirs, const std::vector<const FolderManifest*>& folders,
                             CopiesTally& tally, CheckedFiles* whole) const {
  std::vector<std::unique_ptr<EmlDir>> opened;
  std::vector<std::pair<const EmlDir*, const ManifestEntry*>> files;  // each file's directory and entry
  std::vector<const FolderManifest*> folder_of;                       // and its folder
  for (const FolderManifest* f : folders) {
    opened.push_back(std::make_unique<EmlDir>(folder_dir_with_legacy_fallback(dirs, root_, f->name)));
    for (const ManifestEntry& e : f->entries) {
      files.emplace_back(opened.back().get(), &e);
      folder_of.push_back(f);
    }
  }
  std::vector<FileReading> readings(files.size());
  if (early_) early_->wait();
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  for_each_index(*pool_, files.size(), [&](std::size_t i) {
    const auto& [dir, entry] = files[i];
    auto early = early_ ? early_->unchanged(*dir, entry->uid) : std::nullopt;
    // A recorded checksum that is not the manifest's tells nothing of the file: it is read.
    if (early && early->recorded && hex_lower(early->sha256) != entry->sha256) early.reset();
    readings[i] = early ? reading_of(*early, true, early->recorded)
                        : read_and_hash(*dir, eml_file_name(entry->uid), entry->size_bytes, now);
  });
  for (std::size_t i = 0; i < files.size(); ++i) {
    tally_reading(*folder_of[i], *files[i].second, readings[i], tally);
    if (whole && readings[i].settled && readings[i].sha256 == files[i].second->sha256) whole->add(*readings[i].settled);
  }
}

StoreRecheck EmlStore::recheck(const ExportManifest& manifest, const std::vector<FolderRunRecord>& records) const {
  std::vector<std::string> names;
  std::vector<const FolderManifest*> folders;
  for (const FolderManifest& f : manifest.folders) {
    names.push_back(f.name);
    folders.push_back(&f);
  }
  FolderDirs on_disk = load_folder_map(root_, names, true).dirs;
  CopiesTally tally;
  // The run's own check keeps the files it found whole, so that the next run need not read them.
  CheckedFiles whole;
  check_folders(on_disk, folders, tally, early_ ? &whole : nullptr);
  if (early_) {
    whole.sort();
    whole.write(root_, early_->checked());
  }
  return recheck_of(std::move(tally), records);
}

}  // namespace korvanta::backup
