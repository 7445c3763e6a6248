#include "backup/manifest.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <fcntl.h>

#include "common/app_version.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/hex.hpp"
#include "common/regular_file.hpp"
#include "common/json_text.hpp"
#include "common/owned_fd.hpp"
#include "common/rfc3339.hpp"
#include "common/sha256.hpp"
#include "common/disk_space.hpp"

namespace korvanta::backup {
namespace {

FolderManifest& folder_of(ExportManifest& manifest, std::string_view name) {
  for (FolderManifest& folder : manifest.folders)
    if (folder.name == name) return folder;
  manifest.folders.push_back(FolderManifest{std::string(name), 0, {}});
  return manifest.folders.back();
}

void append_number(std::string& out, std::uint64_t value) {
  char digits[20];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The members of an entry's MBOX place, each on its own line after the entry's checksum.
void append_mbox_place(std::string& out, const PackedPlace& place) {
  out += ",\n          \"mbox_offset\": " + std::to_string(place.offset());
  out += ",\n          \"mbox_length\": " + std::to_string(place.length());
  out += ",\n          \"mbox_quotes\": [";
  std::span<const std::uint64_t> quotes = place.quotes();
  for (std::size_t i = 0; i < quotes.size(); ++i)
    out += (i ? ",\n" : "\n") + std::string(12, ' ') + std::to_string(quotes[i]);
  out += quotes.empty() ? "]" : "\n          ]";
}

// The manifest's text as it is made, written out in pieces: at most about kManifestPiece bytes of it
// are held at once. The first failure of a write is kept, and nothing is written after it.
class ManifestOut {
 public:
  static constexpr std::size_t kManifestPiece = 1 << 20;
  explicit ManifestOut(int fd) : fd_(fd) { text_.reserve(kManifestPiece + 4096); }
  std::string& text() { return text_; }
  // Writes the text made so far once it is a piece long.
  void spill() {
    if (text_.size() >= kManifestPiece) spill_rest();
  }
  // Writes whatever is left, at the end.
  void spill_rest() {
    if (!error_) error_ = write_all(fd_, text_);
    text_.clear();
  }
  std::error_code error() const { return error_; }

 private:
  int fd_;
  std::string text_;
  std::error_code error_;
};

// A folder as the written manifest lists it: its entries in the manifest, then those of the
// same name in the entries added to it.
struct JoinedFolder {
  const std::string* name;
  std::uint64_t message_count = 0;
  std::vector<const std::vector<ManifestEntry>*> parts;

  std::size_t size() const {
    std::size_t n = 0;
    for (const auto* part : parts) n += part->size();
    return n;
  }
};

// The manifest's folders, each followed by its added entries; the folders only `added` has come last.
std::vector<JoinedFolder> joined_folders(const ExportManifest& m, const ExportManifest& added) {
  std::vector<JoinedFolder> joined;
  for (const FolderManifest& f : m.folders) joined.push_back({&f.name, f.message_count, {&f.entries}});
  for (const FolderManifest& f : added.folders) {
    auto same = std::find_if(joined.begin(), joined.end(), [&](const JoinedFolder& j) { return *j.name == f.name; });
    if (same == joined.end()) same = joined.insert(joined.end(), JoinedFolder{&f.name, 0, {}});
    same->message_count += f.message_count;
    same->parts.push_back(&f.entries);
  }
  return joined;
}

void append_entry(std::string& out, const ManifestEntry& e) {
  out += "        {\n          \"uid\": ";
  append_number(out, e.uid);
  out += ",\n          \"size_bytes\": ";
  append_number(out, e.size_bytes);
  out += ",\n          \"sha256\": ";
  std::string hex;
  e.sha256.append_hex(hex);
  append_json_quoted(out, hex);
  if (e.mbox) append_mbox_place(out, e.mbox);
  out += "\n";
}

// The manifest as JSON with two-space indentation, keys in field order, no final line break; its
// folders and figures given apart from its head.
void write_manifest_text(const ExportManifest& m, const std::vector<JoinedFolder>& folders, std::uint64_t total_messages,
                         std::uint64_t total_bytes, const std::string& manifest_hash, ManifestOut& sink) {
  std::string& out = sink.text();
  auto key = [&](int indent, const char* name) { out.append(indent, ' ').append("\"").append(name).append("\": "); };
  out += "{\n";
  key(2, "version"), out += std::to_string(m.version) + ",\n";
  key(2, "app_version"), out += json_quote(m.app_version) + ",\n";
  key(2, "created"), out += json_quote(m.created) + ",\n";
  key(2, "job_type"), out += json_quote(m.job_type) + ",\n";
  key(2, "source_email"), out += json_quote(m.source_email) + ",\n";
  key(2, "source_host"), out += json_quote(m.source_host) + ",\n";
  key(2, "format"), out += json_quote(m.format) + ",\n";
  key(2, "total_messages"), out += std::to_string(total_messages) + ",\n";
  key(2, "total_bytes"), out += std::to_string(total_bytes) + ",\n";
  key(2, "folders");
  out += folders.empty() ? "[]" : "[\n";
  for (std::size_t f = 0; f < folders.size(); ++f) {
    const JoinedFolder& folder = folders[f];
    out += "    {\n";
    key(6, "name"), out += json_quote(*folder.name) + ",\n";
    key(6, "message_count"), out += std::to_string(folder.message_count) + ",\n";
    key(6, "entries");
    const std::size_t entries = folder.size();
    out += entries == 0 ? "[]" : "[\n";
    std::size_t i = 0;
    for (const auto* part : folder.parts)
      for (const ManifestEntry& e : *part) {
        append_entry(out, e);
        out += ++i < entries ? "        },\n" : "        }\n      ]";
        sink.spill();
      }
    out += "\n    }";
    out += f + 1 < folders.size() ? ",\n" : "\n  ]";
  }
  out += ",\n";
  key(2, "manifest_hash"), out += json_quote(manifest_hash) + "\n}";
  sink.spill_rest();
}

// Writes the manifest's text for the folders, its head taken from `m`.
Expected<std::filesystem::path> write_manifest_file(const std::filesystem::path& backup_root, const ExportManifest& m,
                                                    const std::vector<JoinedFolder>& folders,
                                                    std::uint64_t total_messages, std::uint64_t total_bytes,
                                                    const std::string& manifest_hash) {
  std::error_code ec;
  auto root = FolderHandle::open(backup_root, {}, IfMissing::Fail, &ec);
  if (!root) return Failure{root.failure().kind, "Failed to write manifest: " + root.failure().text};
  std::filesystem::path failed;
  std::optional<std::string> unserializable;
  auto write = [&](int fd) {
    ManifestOut out(fd);
    try {
      write_manifest_text(m, folders, total_messages, total_bytes, manifest_hash, out);
    } catch (const std::exception& e) {
      unserializable = e.what();
      return std::make_error_code(std::errc::invalid_argument);  // the part is taken away again
    }
    return out.error();
  };
  ec = root->replace_file_written(kManifestFile, std::string(kManifestFile) + ".part", write, Durability::Synced,
                                  &failed);
  if (unserializable) return Failure{FailureKind::Other, "Failed to serialize manifest: " + *unserializable};
  if (ec && is_unexpected_file(ec)) return file_failure("Failed to write manifest", failed, ec);
  if (ec) return Failure{FailureKind::Other, "Failed to write manifest: " + ec.message()};
  return root->path_of(kManifestFile);
}

// Reads an object whose `required` members must all be there and whose `optional` ones may be,
// calling `member` for every member it knows; a member of another name is skipped. The reading
// ends early where `member` returns false, the object then left unread from there on.
template <class Member>
void read_record(JsonReader& reader, std::initializer_list<const char*> required,
                 std::initializer_list<const char*> optional, Member member) {
  MemberSet seen;
  std::string key;
  reader.begin_object();
  while (reader.next_key(key)) {
    bool known = false;
    for (const char* name : required) known = known || key == name;
    for (const char* name : optional) known = known || key == name;
    if (!known) {
      reader.skip_value();
      continue;
    }
    seen.seen(reader, key);
    if (!member(key)) break;
  }
  for (const char* name : required) seen.require(reader, name);
}

// Where an entry's text begins, and how long it may grow.
struct EntryBound {
  std::uint64_t start;
  std::uint64_t bound;
  // Fails once the entry has grown beyond its bound.
  void check(const JsonReader& reader) const {
    if (reader.offset() - start > bound)
      reader.fail("an entry longer than " + std::to_string(bound) + " bytes", JsonReadError::Kind::TooLarge);
  }
};

std::vector<std::uint64_t> read_u64_list(JsonReader& reader, const EntryBound& entry) {
  std::vector<std::uint64_t> list;
  reader.begin_array();
  while (reader.next_element()) {
    list.push_back(reader.read_u64());
    entry.check(reader);
  }
  return list;
}

// The entry's required members, and its MBOX place when the entry has all three of its members.
ManifestEntry read_entry(JsonReader& reader, std::uint64_t bound) {
  ManifestEntry e;
  MboxPlace place;
  int place_members = 0;
  const EntryBound entry{reader.offset(), bound};
  read_record(reader, {"uid", "size_bytes", "sha256"}, {"mbox_offset", "mbox_length", "mbox_quotes"},
              [&](const std::string& key) {
                if (key == "uid") e.uid = reader.read_u64();
                if (key == "size_bytes") e.size_bytes = reader.read_u64();
                if (key == "sha256") e.sha256 = EntryChecksum(read_json_string(reader));
                if (key.starts_with("mbox_")) ++place_members;
                if (key == "mbox_offset") place.offset = reader.read_u64();
                if (key == "mbox_length") place.length = reader.read_u64();
                if (key == "mbox_quotes") place.quotes = read_u64_list(reader, entry);
                entry.check(reader);
                return true;
              });
  entry.check(reader);
  if (place_members == 3) e.mbox = place;
  return e;
}

// Takes each entry of a manifest as it is read, with its folder as read so far (its name and
// count, where they come before the entries, as this program writes them) and its number.
using FolderEntrySink = std::function<void(FolderManifest& folder, std::size_t index, ManifestEntry entry)>;

// The folder's name and count into `f`, its entries, each as it is read, to `sink` as folder
// `index`; without a sink (the counts alone) only the name is required and the entries pass unread.
void read_folder(JsonReader& reader, FolderManifest& f, std::size_t index, const FolderEntrySink* sink,
                 std::uint64_t entry_bound) {
  auto member = [&](const std::string& key) {
    if (key == "name") f.name = read_json_string(reader);
    if (key == "message_count") f.message_count = reader.read_u64();
    if (key == "entries") {
      reader.begin_array();
      while (reader.next_element()) (*sink)(f, index, read_entry(reader, entry_bound));
    }
    return true;
  };
  if (!sink) return read_record(reader, {"name"}, {"message_count"}, member);
  read_record(reader, {"name", "message_count", "entries"}, {}, member);
  f.entries.shrink_to_fit();  // what the sink kept takes no room its count made and it did not fill
}

// The manifest's head: each member but "folders" read into `m`.
void read_head_member(JsonReader& reader, const std::string& key, ExportManifest& m) {
  if (key == "version") {
    std::uint64_t v = reader.read_u64();
    if (v > 65535) reader.fail("invalid value: integer `" + std::to_string(v) + "`, expected u16");
    m.version = static_cast<std::uint16_t>(v);
  }
  if (key == "app_version") m.app_version = read_json_string(reader);
  if (key == "created") m.created = read_json_string(reader);
  if (key == "job_type") m.job_type = read_json_string(reader);
  if (key == "source_email") m.source_email = read_json_string(reader);
  if (key == "source_host") m.source_host = read_json_string(reader);
  if (key == "format") m.format = read_json_string(reader);
  if (key == "total_messages") m.total_messages = reader.read_u64();
  if (key == "total_bytes") m.total_bytes = reader.read_u64();
  if (key == "manifest_hash") m.manifest_hash = read_json_string(reader);
}

constexpr std::size_t kHeadMembers = 4;  // "format", "source_email", "source_host" and "created"

}  // namespace

EntryChecksum::EntryChecksum(std::string_view text) {
  bool canonical = text.size() == 2 * bytes_.size() &&
                   text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
  if (!canonical) {
    other_ = std::make_unique<std::string>(text);
    return;
  }
  for (std::size_t i = 0; i < bytes_.size(); ++i)
    bytes_[i] = static_cast<std::uint8_t>(hex_digit_value(text[2 * i]) << 4 | hex_digit_value(text[2 * i + 1]));
}

EntryChecksum::EntryChecksum(const EntryChecksum& other)
    : bytes_(other.bytes_), other_(other.other_ ? std::make_unique<std::string>(*other.other_) : nullptr) {}

EntryChecksum& EntryChecksum::operator=(const EntryChecksum& other) {
  if (this != &other) *this = EntryChecksum(other);
  return *this;
}

std::string EntryChecksum::hex() const { return other_ ? *other_ : hex_lower(bytes_); }

void EntryChecksum::append_hex(std::string& out) const {
  out += other_ ? *other_ : hex_lower(bytes_);
}

bool EntryChecksum::operator==(const EntryChecksum& other) const {
  if (!other_ && !other.other_) return bytes_ == other.bytes_;
  return other_ && other.other_ && *other_ == *other.other_;
}

PackedPlace::PackedPlace(std::uint64_t offset, std::uint64_t length, std::span<const std::uint64_t> quotes)
    : words_(std::make_unique_for_overwrite<std::uint64_t[]>(3 + quotes.size())) {
  words_[0] = offset;
  words_[1] = length;
  words_[2] = quotes.size();
  std::copy(quotes.begin(), quotes.end(), words_.get() + 3);
}

PackedPlace::PackedPlace(const PackedPlace& other) {
  if (other) *this = PackedPlace(other.offset(), other.length(), other.quotes());
}

PackedPlace& PackedPlace::operator=(const PackedPlace& other) {
  if (this != &other) *this = PackedPlace(other);
  return *this;
}

MboxPlace PackedPlace::place() const {
  std::span<const std::uint64_t> q = quotes();
  return MboxPlace{offset(), length(), {q.begin(), q.end()}};
}

bool PackedPlace::operator==(const PackedPlace& other) const {
  if (!*this || !other) return !*this && !other;
  return offset() == other.offset() && length() == other.length() && std::ranges::equal(quotes(), other.quotes());
}

ExportManifest new_export_manifest(std::string job_type, std::string source_email, std::string source_host,
                                   std::string format) {
  ExportManifest m;
  m.app_version = std::string(kAppVersion);
  m.created = rfc3339_utc_now();
  m.job_type = std::move(job_type);
  m.source_email = std::move(source_email);
  m.source_host = std::move(source_host);
  m.format = std::move(format);
  return m;
}

void add_manifest_entry(ExportManifest& manifest, std::string_view folder, std::uint64_t uid, std::string_view bytes) {
  add_manifest_entry(manifest, folder, ManifestEntry{uid, bytes.size(), sha256_digest(bytes)});
}

FolderManifest& add_manifest_entry(ExportManifest& manifest, std::string_view folder, ManifestEntry entry) {
  FolderManifest& f = folder_of(manifest, folder);
  manifest.total_messages += 1;
  manifest.total_bytes += entry.size_bytes;
  f.entries.push_back(std::move(entry));
  f.message_count += 1;
  return f;
}

std::string manifest_hash_of(const ExportManifest& manifest) {
  Sha256 hash;
  for (const FolderManifest& f : manifest.folders)
    for (const ManifestEntry& e : f.entries) hash.update(e.sha256.hex());
  return hash.hex_digest();
}

Expected<std::filesystem::path> write_export_manifest(const std::filesystem::path& backup_root,
                                                      const ExportManifest& manifest, const ExportManifest& added) {
  std::vector<JoinedFolder> folders = joined_folders(manifest, added);
  Sha256 hash;
  for (const JoinedFolder& f : folders)
    for (const auto* part : f.parts)
      for (const ManifestEntry& e : *part) hash.update(e.sha256.hex());
  return write_manifest_file(backup_root, manifest, folders, manifest.total_messages + added.total_messages,
                             manifest.total_bytes + added.total_bytes, hash.hex_digest());
}

namespace {

// The head's members into `m`, and the folders as `part` keeps them, each entry to `sink` with
// its folder; a Head reading ends at "folders" once every member of the head is read.
ExportManifest read_parts(JsonReader& reader, ManifestPart part, const FolderEntrySink& sink,
                          std::uint64_t entry_bound) {
  ExportManifest m;
  std::size_t head_members = 0;  // of the Head reading, each read once (read_record refuses a second)
  bool ended_early = false;
  auto member = [&](const std::string& key) {
    if (key != "folders") {
      head_members += part == ManifestPart::Head;
      read_head_member(reader, key, m);
      return true;
    }
    if (part == ManifestPart::Head) {
      ended_early = head_members == kHeadMembers;
      if (!ended_early) reader.skip_value();
      return !ended_early;
    }
    const FolderEntrySink* entries = part == ManifestPart::Entries ? &sink : nullptr;
    reader.begin_array();
    for (std::size_t i = 0; reader.next_element(); ++i)
      read_folder(reader, m.folders.emplace_back(), i, entries, entry_bound);
    return true;
  };
  if (part == ManifestPart::Head)
    read_record(reader, {"format"}, {"source_email", "source_host", "created", "folders"}, member);
  else if (part == ManifestPart::Counts)
    read_record(reader, {}, {"created", "folders"}, member);
  else
    read_record(reader,
                {"version", "app_version", "created", "job_type", "source_email", "source_host", "format",
                 "total_messages", "total_bytes", "folders", "manifest_hash"},
                {}, member);
  if (!ended_early) reader.finish();  // nothing but white space after the object
  return m;
}

// Keeps each entry in its folder. A folder's list takes the room of its count at once, not twice
// and thrice its entries as it grew; kept for a whole run, it takes the room of its entries and no
// more from the folder's end on (read_folder), so only the folder being read holds room its count
// made.
void keep_entry(FolderManifest& f, std::size_t, ManifestEntry e) {
  if (f.entries.capacity() == 0) f.entries.reserve(std::min(f.message_count, kEntriesReservedAhead));
  f.entries.push_back(std::move(e));
}

}  // namespace

ExportManifest read_manifest_stream(JsonReader& reader, ManifestPart part, const ManifestEntrySink& sink,
                                    std::uint64_t entry_bound) {
  if (!sink) return read_parts(reader, part, keep_entry, entry_bound);
  return read_parts(
      reader, part, [&](FolderManifest&, std::size_t index, ManifestEntry e) { sink(index, std::move(e)); },
      entry_bound);
}

ExportManifest read_manifest(const FolderHandle& dir, const std::string& name, ManifestPart part,
                             const ManifestEntrySink& sink) {
  OwnedFd fd;
  if (std::error_code ec = dir.open_file(name, O_RDONLY, IfMissing::Fail, fd))
    throw std::system_error(ec, path_text(dir.path_of(name)));
  JsonReader reader(json_file_source(fd.get()));
  return read_manifest_stream(reader, part, sink);
}

ExportManifest read_export_manifest(const std::filesystem::path& backup_root, const ManifestEntrySink& sink) {
  std::error_code ec;
  auto dir = FolderHandle::open(backup_root, {}, IfMissing::Fail, &ec);
  if (!dir) throw std::system_error(ec, dir.failure().text);
  return read_manifest(*dir, kManifestFile, ManifestPart::Entries, sink);
}

std::optional<ManifestHead> read_manifest_head(const std::filesystem::path& backup_root) {
  auto dir = FolderHandle::open(backup_root);
  if (!dir) return std::nullopt;
  try {
    ExportManifest m = read_manifest(*dir, kManifestFile, ManifestPart::Head);
    return ManifestHead{std::move(m.format), std::move(m.source_email), std::move(m.source_host), std::move(m.created)};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

ManifestIndex::ManifestIndex(const ExportManifest& manifest) {
  std::unordered_map<std::string, std::vector<const FolderManifest*>> named;
  for (const FolderManifest& f : manifest.folders) named[f.name].push_back(&f);
  for (const auto& [name, lists] : named) folders_.emplace(name, folder_of(lists));
}

ManifestIndex::Folder ManifestIndex::folder_of(const std::vector<const FolderManifest*>& lists) {
  auto by_uid = [](const ManifestEntry& a, const ManifestEntry& b) { return a.uid < b.uid; };
  const std::vector<ManifestEntry>& first = lists.front()->entries;
  if (lists.size() == 1 && std::is_sorted(first.begin(), first.end(), by_uid)) return Folder{first, {}};
  Folder folder;
  for (const FolderManifest* f : lists)
    for (const ManifestEntry& e : f->entries) folder.sorted.push_back(&e);
  std::stable_sort(folder.sorted.begin(), folder.sorted.end(), [&](auto* a, auto* b) { return by_uid(*a, *b); });
  return folder;
}

const ManifestEntry* ManifestIndex::find(std::string_view folder, FileUid uid) const {
  auto f = folders_.find(std::string(folder));
  if (f == folders_.end()) return nullptr;
  // The first of a list in UID order whose entry has the UID; `entry` gives an item's entry.
  auto first_of = [uid](const auto& list, auto entry) -> const ManifestEntry* {
    auto at = std::ranges::lower_bound(list, uid, {}, [&](const auto& item) { return entry(item).uid; });
    return at != std::ranges::end(list) && entry(*at).uid == uid ? &entry(*at) : nullptr;
  };
  if (f->second.sorted.empty()) return first_of(f->second.in_order, [](const ManifestEntry& e) -> const auto& { return e; });
  return first_of(f->second.sorted, [](const ManifestEntry* e) -> const auto& { return *e; });
}

}  // namespace korvanta::backup
