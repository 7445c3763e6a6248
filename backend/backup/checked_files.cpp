/*
 * Turns recorded file states and digests into one byte string and back, and looks digests up by
 * state. serialize() and parse() mirror each other in field order, and parse() compares the
 * closing SHA-256 before it takes a record. parse() takes a list whole or not at all, and read()
 * turns its own failures into an empty list too. Records from add() need sort() before serialize()
 * or checksum_of(): parse() refuses an unordered list, and the lookup is a binary search.
 */
#include "backup/checked_files.hpp"

#include <algorithm>
#include <cstring>

#include "common/folder_handle.hpp"
#include "common/little_endian.hpp"
#include "common/sha256.hpp"

namespace korvanta::backup {
namespace {

constexpr std::string_view kMagic = "KVCHECK1";
constexpr std::size_t kRecordBytes = 5 * 8 + 32;
constexpr std::size_t kDigestBytes = 32;

std::uint64_t nanoseconds(const timespec& t) {
  return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::uint64_t get_u64(const char* p) { return read_little_endian({p, 8}); }

bool ordered(const CheckedFile& a, const CheckedFile& b) {
  return a.state.device < b.state.device || (a.state.device == b.state.device && a.state.inode < b.state.inode);
}

bool same_file(const CheckedFile& a, const CheckedFile& b) {
  return a.state.device == b.state.device && a.state.inode == b.state.inode;
}

CheckedFile record_at(const char* p) {
  CheckedFile f{{get_u64(p), get_u64(p + 8), get_u64(p + 16), get_u64(p + 24), get_u64(p + 32)}, {}};
  std::memcpy(f.sha256.data(), p + 40, kDigestBytes);
  return f;
}

}  // namespace

FileState state_of(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

bool settled_before(const struct stat& st, const timespec& moment) {
  // With a moment of 100.5 s the limit is 99.5 s; a file changed at exactly 99.5 s is not settled
  // yet, since both comparisons are strict.
  timespec settled{moment.tv_sec - 1, moment.tv_nsec};
  return before(st.st_mtim, settled) && before(st.st_ctim, settled);
}

CheckedFiles CheckedFiles::parse(std::string_view bytes) {
  if (bytes.size() < kMagic.size() + kDigestBytes || !bytes.starts_with(kMagic)) return {};
  // The size check above keeps this from wrapping below zero. A list of two records has 8 + 144 +
  // 32 = 184 bytes, so the body is 144, and 144 / 72 gives two.
  std::size_t body = bytes.size() - kDigestBytes - kMagic.size();
  if (body % kRecordBytes != 0 || body / kRecordBytes > kMaxCheckedFiles) return {};
  Digest sum = sha256_digest(bytes.substr(0, bytes.size() - kDigestBytes));
  if (std::memcmp(sum.data(), bytes.data() + bytes.size() - kDigestBytes, kDigestBytes) != 0) return {};
  CheckedFiles list;
  list.files_.reserve(body / kRecordBytes);
  for (std::size_t at = kMagic.size(); at < bytes.size() - kDigestBytes; at += kRecordBytes) {
    CheckedFile f = record_at(bytes.data() + at);
    // The order is strict, so a repeated device and inode is refused here as well as a step
    // backwards.
    if (!list.files_.empty() && !ordered(list.files_.back(), f)) return {};
    list.files_.push_back(f);
  }
  return list;
}

CheckedFiles CheckedFiles::read(const std::filesystem::path& backup_root) {
  auto root = FolderHandle::open(backup_root);
  std::string bytes;
  ReadLimits limits{kMagic.size() + kMaxCheckedFiles * kRecordBytes + kDigestBytes, false};
  if (!root || root->read_file(kCheckedFilesFile, bytes, nullptr, limits)) return {};
  return parse(bytes);
}

const Digest* CheckedFiles::checksum_of(const FileState& state) const {
  // The key needs no digest, as the ordering looks at device and inode alone.
  CheckedFile key{state, {}};
  auto it = std::lower_bound(files_.begin(), files_.end(), key, ordered);
  // The search goes by device and inode; comparing the whole state rejects a file whose size or
  // times have changed. The pointer returned leads into files_, so a later change of the list can
  // leave it dangling.
  if (it == files_.end() || !(it->state == state)) return nullptr;
  return &it->sha256;
}

void CheckedFiles::sort() {
  std::sort(files_.begin(), files_.end(), ordered);
  std::vector<CheckedFile> kept;
  kept.reserve(files_.size());
  // Each pass takes the run [i, j) of one device and inode: of inodes 5, 7, 7, 9 on one device, 5
  // and 9 are kept.
  for (std::size_t i = 0; i < files_.size();) {
    std::size_t j = i + 1;
    while (j < files_.size() && same_file(files_[i], files_[j])) ++j;
    if (j == i + 1) kept.push_back(files_[i]);
    i = j;
  }
  files_ = std::move(kept);
}

std::string CheckedFiles::serialize() const {
  std::string out(kMagic);
  out.reserve(kMagic.size() + files_.size() * kRecordBytes + kDigestBytes);
  for (const CheckedFile& f : files_) {
    for (std::uint64_t v : {f.state.device, f.state.inode, f.state.size, f.state.modified_ns, f.state.changed_ns})
      append_little_endian(out, v, 8);
    out.append(reinterpret_cast<const char*>(f.sha256.data()), kDigestBytes);
  }
  Digest sum = sha256_digest(out);
  out.append(reinterpret_cast<const char*>(sum.data()), kDigestBytes);
  return out;
}

void CheckedFiles::write(const std::filesystem::path& backup_root, const CheckedFiles& already) const {
  // A list over the limit is not written, since parse() would refuse it; the earlier file stays.
  if (*this == already || files_.size() > kMaxCheckedFiles) return;
  auto root = FolderHandle::open(backup_root);
  if (!root) return;
  // A list that cannot be written leaves the last one, whose records still hold for the files
  // in their recorded states.
  root->replace_file(kCheckedFilesFile, std::string(kCheckedFilesFile) + ".part", serialize(), false);
}

}  // namespace korvanta::backup
