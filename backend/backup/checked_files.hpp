#pragma once
// ".checked_files": the EML files that the last check of a run read and found whole, each with the
// state its file was in (device, inode, size, modification and change times) and the SHA-256 it
// held. A file still in the same state is taken as read again; any change of its state, or a list
// that is missing or damaged, means the file is read and hashed.
//
// The file: "KVCHECK1", then one record of 72 bytes per file (device, inode, size, modification
// and change time in nanoseconds, each 8 bytes little-endian, then the 32 bytes of the SHA-256),
// ordered by device and inode without repeats, then the SHA-256 of everything before it.
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta::backup {

inline constexpr const char* kCheckedFilesFile = ".checked_files";
inline constexpr std::size_t kMaxCheckedFiles = std::size_t{1} << 22;  // a longer list is not read

using Digest = std::array<std::uint8_t, 32>;

// What tells one state of a file from another.
struct FileState {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::uint64_t modified_ns = 0;
  std::uint64_t changed_ns = 0;
  bool operator==(const FileState&) const = default;
};
FileState state_of(const struct stat& st);

// Whether the file's modification and change times lie at least a second before `moment`: only
// then can no later change within the same tick of the file system's clock leave its state as it
// is.
bool settled_before(const struct stat& st, const timespec& moment);

struct CheckedFile {
  FileState state;
  Digest sha256{};
  bool operator==(const CheckedFile&) const = default;
};

class CheckedFiles {
 public:
  CheckedFiles() = default;
  // The list the bytes hold; an empty one when they are not a whole list in the form above.
  static CheckedFiles parse(std::string_view bytes);
  // The list in the backup folder; an empty one when it is missing, not a regular file, longer
  // than kMaxCheckedFiles records or damaged.
  static CheckedFiles read(const std::filesystem::path& backup_root);

  void add(const CheckedFile& file) { files_.push_back(file); }
  // The checksum recorded for a file in exactly this state; none otherwise. Only on a list that
  // was parsed, read or sorted.
  const Digest* checksum_of(const FileState& state) const;
  // Orders the records and drops repeats of a device and inode (all of them: such a list is no
  // longer sure of that file).
  void sort();
  std::string serialize() const;
  // Writes the list through ".checked_files.part" (not forced to the disk: a list lost or torn
  // only costs the next run its reading). Nothing is written when the file already holds it.
  void write(const std::filesystem::path& backup_root, const CheckedFiles& already) const;

  bool operator==(const CheckedFiles&) const = default;
  std::size_t size() const { return files_.size(); }

 private:
  std::vector<CheckedFile> files_;
};

}  // namespace korvanta::backup
