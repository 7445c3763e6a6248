// The checks of the MBOX store's files: the UID lists against the manifest, and the records this
// run appended read back.
#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "backup/folder_state.hpp"
#include "backup/mbox_recheck.hpp"
#include "backup/mbox_store.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/modified_utf7.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta::backup {
namespace {

namespace fs = std::filesystem;

// The folder below `root` that holds `path`, when it holds an entry of that name; reached as the
// writes reach it, no link followed.
std::optional<FolderHandle> holding_folder(const fs::path& root, const fs::path& path) {
  auto dir = FolderHandle::open_holding(root, path);
  struct stat st {};
  if (!dir || !dir->status(path.filename(), st)) return std::nullopt;
  return std::move(*dir);
}

bool has_metadata(const fs::path& root, const fs::path& path) { return holding_folder(root, path).has_value(); }

std::string path_text(const fs::path& path) { return utf8_lossy(path.native()); }

std::string relative_to(const fs::path& path, const fs::path& root) {
  fs::path rel = path.lexically_relative(root);
  if (rel.empty() || rel.native().starts_with("..")) return path_text(path);
  return path_text(rel);
}

std::uint64_t tracked_lines(std::string_view text) {
  std::uint64_t count = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!trim_unicode_white_space(line).empty()) ++count;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return count;
}

// The folder's MBOX file, else the one of the older flat layout when only that exists.
fs::path mbox_file(const fs::path& root, const FolderPlace& place, const FolderManifest& f) {
  fs::path path = mbox_path_for_folder(place.dir, root);
  if (has_metadata(root, path)) return path;
  fs::path legacy = root / (sanitize_file_name(f.name) + ".mbox");
  return has_metadata(root, legacy) ? legacy : path;
}

// The UID list against the manifest: how many of the folder's entries count as verified.
std::uint64_t check_uid_list(const fs::path& root, const FolderPlace& place, const FolderManifest& f,
                             CopiesTally& tally) {
  fs::path tracking = folder_dir_with_legacy_fallback(place, root, f.name) / kDownloadedUidsFile;
  auto dir = holding_folder(root, tracking);
  if (!dir) {
    tally.issues.push_back(fmt::format("Warning: no UID tracking file for {} (MBOX file exists)",
                                       decode_modified_utf7(f.name)));
    return f.entries.size();
  }
  std::string text;
  std::error_code ec = dir->read_file(kDownloadedUidsFile, text);
  if (ec || !is_valid_utf8(text)) {
    std::string why = ec ? ec.message() : "stream did not contain valid UTF-8";
    tally.issues.push_back(fmt::format("Warning: could not read UID tracking for {}: {}", decode_modified_utf7(f.name),
                                       why));
    return f.entries.size();
  }
  std::uint64_t listed = tracked_lines(text);
  if (listed < f.message_count) {
    tally.issues.push_back(
        fmt::format("MBOX folder {}: expected {} UIDs, found {} in tracking file", decode_modified_utf7(f.name),
                    f.message_count, listed));
    tally.missing += f.message_count - listed;
    return listed;
  }
  return f.entries.size();
}

// Each entry that knows where its record lies, read there: how many failed.
std::uint64_t check_records(const fs::path& root, const FolderHandle& dir, const fs::path& mbox,
                            const FolderManifest& f, CopiesTally& tally) {
  std::uint64_t failed = 0;
  for (const ManifestEntry& e : f.entries) {
    auto rechecked = recheck_mbox_entry(dir, mbox.filename(), e);
    if (rechecked) continue;
    failed += 1;
    tally.add_problem(f.name, [&] {
      return fmt::format("{}: UID {} at byte {} \u2014 {}", relative_to(mbox, root), e.uid, e.mbox.offset(),
                         rechecked.error());
    });
  }
  return failed;
}

// The folder's entries in the manifest; none when it has no such folder.
std::span<const ManifestEntry> entries_of(const ExportManifest& manifest, const std::string& folder) {
  for (const FolderManifest& f : manifest.folders)
    if (f.name == folder) return f.entries;
  return {};
}

// The first entry from `next` on that places a record in the stretch, `next` then just past it;
// none when no entry does, `next` left as it was.
const ManifestEntry* entry_within(std::span<const ManifestEntry> entries, std::size_t& next,
                                  const MboxAppended::Stretch& stretch) {
  for (std::size_t k = next; k < entries.size(); ++k) {
    const PackedPlace& place = entries[k].mbox;
    if (place && place.offset() >= stretch.offset && place.offset() < stretch.end) {
      next = k + 1;
      return &entries[k];
    }
  }
  return nullptr;
}

// The record whose bytes had the SHA-256 `written`, read back against its entry.
Expected<void> recheck_record(const Expected<FolderHandle>& dir, const std::string& name, const ManifestEntry* entry,
                              const Digest& written) {
  if (!entry) return Failure{FailureKind::Other, "no entry in the manifest"};
  if (!dir) return dir.failure();
  return recheck_written_mbox_record(dir.value(), name, *entry, written);
}

// Reads back each record of the file against its entry: the folder's entries that place records in
// a stretch, in their order, are its records' in theirs. How many failed; a record left without an
// entry fails, told where the one before it ends.
std::uint64_t recheck_file(const fs::path& root, const MboxAppended& file, std::span<const ManifestEntry> entries,
                           StoreRecheck& r, CopiesTally& problems) {
  auto dir = FolderHandle::open_holding(root, file.mbox_path());
  const std::string name = file.mbox_path().filename();
  const std::vector<MboxAppended::Stretch>& stretches = file.stretches();
  std::uint64_t failed = 0;
  std::size_t next = 0;
  for (std::size_t s = 0; s < stretches.size(); ++s) {
    std::size_t end = s + 1 < stretches.size() ? stretches[s + 1].first : file.written().size();
    std::uint64_t offset = stretches[s].offset;
    for (std::size_t i = stretches[s].first; i < end; ++i) {
      const ManifestEntry* entry = entry_within(entries, next, stretches[s]);
      if (entry) offset = entry->mbox.offset();
      Expected<void> rechecked = recheck_record(dir, name, entry, file.written()[i]);
      r.checked += 1;
      if (rechecked) {
        r.verified += 1;
      } else {
        r.failed += 1;
        failed += 1;
        problems.add_problem(file.folder(), [&] {
          return fmt::format("{}: message at byte {} \u2014 {}", utf8_lossy(name), offset, rechecked.error());
        });
      }
      if (entry) offset += entry->mbox.length();
    }
  }
  return failed;
}

}  // namespace

void MboxStore::check_saved(const FolderManifest& f, const FolderPlace& place, CopiesTally& tally) const {
  fs::path mbox = mbox_file(root_, place, f);
  auto dir = holding_folder(root_, mbox);
  if (!dir) {
    tally.issues.push_back("Missing MBOX file: " + relative_to(mbox, root_));
    tally.missing += f.entries.size();
    return;
  }
  std::uint64_t listed = check_uid_list(root_, place, f, tally);
  std::uint64_t failed = check_records(root_, *dir, mbox, f, tally);
  tally.failed += failed;
  tally.verified += listed - std::min(listed, failed);
}

StoreRecheck MboxStore::recheck(const ExportManifest& manifest, const std::vector<FolderRunRecord>& records) const {
  StoreRecheck r;
  CopiesTally problems;  // their texts, as many listed per folder as a check lists
  r.failed_by_record.assign(records.size(), 0);
  for (const MboxAppended& file : appended_.files()) {
    auto record = std::find_if(records.begin(), records.end(),
                               [&](const FolderRunRecord& r) { return r.backup_name == file.folder(); });
    std::uint64_t failed = recheck_file(root_, file, entries_of(manifest, file.folder()), r, problems);
    if (record != records.end()) r.failed_by_record[record - records.begin()] += failed;
  }
  problems.tell_unlisted();
  r.issues = std::move(problems.issues);
  return r;
}

}  // namespace korvanta::backup
