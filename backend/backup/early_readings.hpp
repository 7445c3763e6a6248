#pragma once
// The EML files that a backup folder holds when a run begins, each read and hashed once, on every
// core of the machine and in the order of their inodes (near the order of their places on the
// disk), from the start of the run while the server is asked. The folder pass takes the checksum
// of a file it keeps from here, and the check at the end of the run that of a file it re-reads,
// so that neither reads a file again that was read for the other. A reading stands for a file
// only while the file is still the one that was read: the same device, inode, size, modification
// and change times; and only when those times were a second or more in the past as it was read,
// so that a change within the same tick of the file system's clock cannot go unseen. Any other
// file is read by whoever asks for it.
#include <sys/stat.h>
#include <time.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

#include "backup/eml_dir.hpp"
#include "backup/manifest.hpp"
#include "common/tasks.hpp"

namespace korvanta::backup {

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

// Whether the file's modification and change times lie at least a second before `moment`.
bool settled_before(const struct stat& st, const timespec& moment);

// A file's state as it was read, and the SHA-256 of the bytes read.
struct EarlyReading {
  FileState state;
  Digest sha256{};
};

// Told how many files have been read so far: every few files (a 128th of them, at least 64) and
// once all are read, in their order.
using FilesRead = std::function<void(std::uint64_t)>;

class EarlyReadings {
 public:
  // Starts reading the "<uid>.eml" files of the folders that the backup folder `root` maps, and
  // returns at once; `on_read`, when given, is told of the files read from the reading threads.
  explicit EarlyReadings(std::filesystem::path root, FilesRead on_read = {});
  // Reads nothing more; waits only for the files being read (reading_ ends first).
  ~EarlyReadings() = default;
  EarlyReadings(const EarlyReadings&) = delete;
  EarlyReadings& operator=(const EarlyReadings&) = delete;

  // Returns once every file has been read.
  void wait() const;
  // The state and SHA-256 of the file of `uid` in `dir` as it was read, when the file is still
  // that one; none when it was not read or may have changed since. Waits for the readings.
  std::optional<EarlyReading> unchanged(const EmlDir& dir, std::uint64_t uid) const;

  // One file's UID and, once read, its state and checksum. A file not read has no change time
  // in its state (one that has none is read by whoever asks for it, as one not read).
  struct Reading {
    std::uint64_t uid = 0;
    EarlyReading read;
    bool was_read() const { return read.state.changed_ns != 0; }
  };
  // The readings of the files of `dir`, ordered by UID; none when its files were not listed.
  // Waits for the readings.
  const std::vector<Reading>* readings_in(const EmlDir& dir) const;
  // The reading of the file of `uid` among `files`, when it was read; whether the file is still
  // that one is for the caller to see.
  static const EarlyReading* reading_of(const std::vector<Reading>& files, std::uint64_t uid);

 private:
  // One folder's directory and its files, ordered by UID.
  struct Folder {
    std::unique_ptr<EmlDir> dir;
    std::vector<Reading> files;
  };

  // A file to read: its inode as its directory lists it, the directory, and where its reading goes.
  struct FileToRead {
    std::uint64_t inode;
    const EmlDir* dir;
    Reading* reading;
  };

  void find_and_read(const std::filesystem::path& root, const std::stop_token& stop);
  // Lists the folders' files into folders_, and each file into `files`.
  void list_files(const std::filesystem::path& root, std::vector<FileToRead>& files);
  // Counts a file read, telling `on_read_` at every `step` files and at the `total`.
  void count_read(std::uint64_t step, std::uint64_t total);

  std::unordered_map<std::string, Folder> folders_;  // by directory
  FilesRead on_read_;
  std::mutex telling_;     // the count and its telling
  std::uint64_t read_ = 0;
  Task<void> reading_;
};

}  // namespace korvanta::backup
