#pragma once
// The EML files that a backup folder holds when a run begins, read and hashed on threads of their
// own while the run signs in, so that the check at the end of the run reads again only what may
// have changed since. A reading stands for a file only while the file is still the one that was
// read: the same device, inode, size, modification and change times; and only when those times
// were a second or more in the past as it was read, so that a change within the same tick of the
// file system's clock cannot go unseen. A file that the last check found whole and that is still
// in the state it recorded (checked_files.hpp) is not read again: its recorded checksum stands.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backup/checked_files.hpp"
#include "backup/eml_dir.hpp"

namespace korvanta::backup {

// A file's state and checksum as the run found it; `recorded` when the checksum was taken from the
// list of files found whole, the file not read.
struct EarlyReading : CheckedFile {
  bool recorded = false;
};

class EarlyReadings {
 public:
  // Starts reading the "<uid>.eml" files of the folders that the backup folder `root` maps, and
  // returns at once.
  explicit EarlyReadings(std::filesystem::path root);
  // Reads nothing more; waits only for the files being read.
  ~EarlyReadings();
  EarlyReadings(const EarlyReadings&) = delete;
  EarlyReadings& operator=(const EarlyReadings&) = delete;

  // Returns once every file has been read.
  void wait() const;
  // The state and SHA-256 of the file of `uid` in `dir` as it was read early or found recorded,
  // when the file is still that one; none when it was not read or may have changed. Call after
  // wait().
  std::optional<EarlyReading> unchanged(const EmlDir& dir, std::uint64_t uid) const;
  // The list of files found whole that the run began with. Call after wait().
  const CheckedFiles& checked() const { return checked_; }

  // One file's UID and, once read, its state and checksum.
  struct Reading {
    std::uint64_t uid = 0;
    std::optional<EarlyReading> read;
  };

 private:
  // One folder's directory and its files, ordered by UID.
  struct Folder {
    std::unique_ptr<EmlDir> dir;
    std::vector<Reading> files;
  };

  void find_and_read(const std::filesystem::path& root);
  void list_files(const std::filesystem::path& root);

  std::unordered_map<std::string, Folder> folders_;  // by directory
  CheckedFiles checked_;
  std::atomic<bool> ending_{false};
  std::future<void> reading_;
};

}  // namespace korvanta::backup
