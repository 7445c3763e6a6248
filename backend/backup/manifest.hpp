#pragma once
// ".manifest.json": every message a run holds, per folder, with its UID, size and SHA-256, and one
// hash over all entries.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/expected.hpp"
#include "common/folder_handle.hpp"
#include "common/json_reader.hpp"
#include "mail/uid_set.hpp"

namespace korvanta::backup {

inline constexpr const char* kManifestFile = ".manifest.json";

// Where an MBOX message's record lies in its folder's MBOX file: the record's first byte and
// length, and the position of each ">" that quoting inserted, counted from the first byte after
// the separator line. Manifests written before it was kept have none.
struct MboxPlace {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  std::vector<std::uint64_t> quotes;
  bool operator==(const MboxPlace&) const = default;
};

// An entry's MBOX place as the entry holds it: one pointer, null for an entry without a place (every
// EML entry), else one block of exactly its offset, length, number of quotes and the quotes.
class PackedPlace {
 public:
  PackedPlace() = default;
  PackedPlace(std::uint64_t offset, std::uint64_t length, std::span<const std::uint64_t> quotes);
  PackedPlace(const MboxPlace& place) : PackedPlace(place.offset, place.length, place.quotes) {}  // implicit: packed
  PackedPlace(const PackedPlace& other);
  PackedPlace& operator=(const PackedPlace& other);
  PackedPlace(PackedPlace&&) noexcept = default;
  PackedPlace& operator=(PackedPlace&&) noexcept = default;

  explicit operator bool() const { return words_ != nullptr; }
  // These three only where there is a place.
  std::uint64_t offset() const { return words_[0]; }
  std::uint64_t length() const { return words_[1]; }
  std::span<const std::uint64_t> quotes() const { return {words_.get() + 3, words_[2]}; }
  // The place unpacked; only where there is one.
  MboxPlace place() const;
  bool operator==(const PackedPlace& other) const;

 private:
  std::unique_ptr<std::uint64_t[]> words_;
};

using Digest = std::array<std::uint8_t, 32>;

// An entry's checksum as its manifest gives it: 32 bytes where the text is 64 lower-case hex
// digits, as this program writes it, else the text itself (compared, hashed and written as given).
class EntryChecksum {
 public:
  EntryChecksum() = default;
  EntryChecksum(const Digest& bytes) : bytes_(bytes) {}  // implicit: a digest is a checksum
  explicit EntryChecksum(std::string_view text);
  EntryChecksum(const EntryChecksum& other);
  EntryChecksum& operator=(const EntryChecksum& other);
  EntryChecksum(EntryChecksum&&) noexcept = default;
  EntryChecksum& operator=(EntryChecksum&&) noexcept = default;

  // The text of the manifest: 64 lower-case hex digits, or the other text as given.
  std::string hex() const;
  // Appends hex() to `out`.
  void append_hex(std::string& out) const;
  bool operator==(const EntryChecksum& other) const;

 private:
  Digest bytes_{};
  std::unique_ptr<std::string> other_;  // none: the checksum is `bytes_`
};

struct ManifestEntry {
  FileUid uid = 0;
  std::uint64_t size_bytes = 0;
  EntryChecksum sha256;
  PackedPlace mbox = {};  // MBOX entries only: "mbox_offset", "mbox_length", "mbox_quotes"
};

struct FolderManifest {
  std::string name;  // the name under which the run saves the folder (its folder-map key)
  std::uint64_t message_count = 0;
  std::vector<ManifestEntry> entries;
};

struct ExportManifest {
  std::uint16_t version = 1;
  std::string app_version;
  std::string created;  // UTC, RFC 3339 with "+00:00"
  std::string job_type;  // "backup" or "archive"
  std::string source_email;
  std::string source_host;
  std::string format;  // "mbox" or "eml"
  std::uint64_t total_messages = 0;
  std::uint64_t total_bytes = 0;
  std::vector<FolderManifest> folders;  // in the order of their first entry
  std::string manifest_hash;
};

// The part of a manifest that tells whose backup a folder is.
struct ManifestHead {
  std::string format;
  std::string source_email;
  std::string source_host;
  std::string created;
};

// A manifest head for a new run: version 1, this program's version, created now, no entries.
ExportManifest new_export_manifest(std::string job_type, std::string source_email, std::string source_host,
                                   std::string format);

// Adds the entry for `bytes` (its SHA-256 and length) to the folder's list.
void add_manifest_entry(ExportManifest& manifest, std::string_view folder, std::uint64_t uid, std::string_view bytes);
// Adds a ready entry, such as one kept from an earlier manifest; gives the folder's list.
FolderManifest& add_manifest_entry(ExportManifest& manifest, std::string_view folder, ManifestEntry entry);

// The manifest_hash of the manifest's entries: the SHA-256 of all their sha256 texts, folder by
// folder, joined.
std::string manifest_hash_of(const ExportManifest& manifest);

// Writes ".manifest.json" through ".manifest.json.part" (forced to the disk, then renamed): the
// manifest with `added` joined to it, as add_manifest_entry of each of its entries and
// manifest_hash_of would have made it, neither changed: each folder's entries followed by those
// `added` has of the same name, the folders only `added` has last; totals and hash of all.
// Returns its path, or "Failed to serialize manifest: {}" / "Failed to write manifest: {}".
Expected<std::filesystem::path> write_export_manifest(const std::filesystem::path& backup_root,
                                                      const ExportManifest& manifest, const ExportManifest& added);

// The bound of one entry's text in a manifest that is read: a longer one fails with the kind TooLarge.
inline constexpr std::uint64_t kManifestEntryBound = std::uint64_t{64} << 20;
// The most entries of a folder whose room its count makes before they are read: a count that
// says more than the folder holds takes no more than this, and room never written to.
inline constexpr std::uint64_t kEntriesReservedAhead = std::uint64_t{1} << 20;

// What a reading of a manifest keeps, and so what it requires of the text; members it does not
// keep are passed over unread.
enum class ManifestPart {
  // "format" (required), "source_email", "source_host" and "created". The reading ends at
  // "folders" once all four are read, as this program writes them before it.
  Head,
  // "created" and each folder's "name" (required) and "message_count"; the entries pass unread.
  Counts,
  // Every member, each required, and each entry handed to the sink, or kept in its folder where
  // there is none.
  Entries,
};

// Takes each entry of a manifest as it is read, with the number of its folder in the manifest's
// order of folders.
using ManifestEntrySink = std::function<void(std::size_t folder, ManifestEntry entry)>;

// Reads the `part` of a manifest from `reader`: the result holds what that part keeps (with a
// sink, the folders' names and counts without entries). Throws JsonReadError with the reader's
// text ("missing field `folders` at line 1 column 2", "duplicate field `uid` at ...") and its
// kind; an entry's text longer than `entry_bound` is TooLarge.
ExportManifest read_manifest_stream(JsonReader& reader, ManifestPart part, const ManifestEntrySink& sink = {},
                                    std::uint64_t entry_bound = kManifestEntryBound);
// Reads the `part` of the manifest file `name` of the open folder `dir` as a stream (a link or
// another entry than a regular file is not read); throws JsonReadError, or std::system_error
// when the file cannot be opened (no_such_file_or_directory when nothing is there).
ExportManifest read_manifest(const FolderHandle& dir, const std::string& name, ManifestPart part,
                             const ManifestEntrySink& sink = {});
// Reads the backup folder's ".manifest.json" with its entries kept, or handed to `sink`; throws as
// read_manifest, and std::system_error when the folder cannot be opened.
ExportManifest read_export_manifest(const std::filesystem::path& backup_root, const ManifestEntrySink& sink = {});
// The head of the backup folder's manifest; none when it is missing or its head is malformed.
std::optional<ManifestHead> read_manifest_head(const std::filesystem::path& backup_root);

// The entries of an earlier manifest, found by folder name and UID (the first entry of a UID
// where a folder lists it twice). It points at the manifest's entries: the manifest outlives it
// (moved, it keeps its entries where they are).
class ManifestIndex {
 public:
  ManifestIndex() = default;
  explicit ManifestIndex(const ExportManifest& manifest);
  const ManifestEntry* find(std::string_view folder, FileUid uid) const;
  bool empty() const { return folders_.empty(); }

 private:
  // A folder's entries in UID order: its one list of them where that is in that order already, as
  // a run writes them, else pointers to them sorted.
  struct Folder {
    std::span<const ManifestEntry> in_order;
    std::vector<const ManifestEntry*> sorted;
  };
  static Folder folder_of(const std::vector<const FolderManifest*>& lists);

  std::unordered_map<std::string, Folder> folders_;
};

}  // namespace korvanta::backup
