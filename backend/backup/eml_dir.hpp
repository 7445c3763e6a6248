#pragma once
// A folder's directory of EML files held open, reached from the backup folder without following a
// link (FolderHandle), so that its files are read, looked at, set aside and removed by their
// names alone; and the files its names "<uid>.eml" stand for.
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "common/file_io.hpp"
#include "common/owned_fd.hpp"

namespace korvanta::backup {

// A name "<uid>.eml" of a directory and the inode the directory gives it.
struct NamedEml {
  std::uint64_t uid = 0;
  std::uint64_t inode = 0;
};

class EmlDir {
 public:
  // The directory `dir` below the backup folder `root`. One that cannot be opened yet (none made
  // so far) is opened again at the next look; until then its files are missing. A link on the
  // way is never followed: the directory then stays closed.
  EmlDir(std::filesystem::path root, std::filesystem::path dir);
  EmlDir(const EmlDir&) = delete;
  EmlDir& operator=(const EmlDir&) = delete;

  // lstat() of the file named `name` in the directory (a link is not followed).
  int stat_file(const std::string& name, struct stat& st) const;
  // The whole content of the regular file named `name` into `out` (no link followed, at most
  // `max_bytes`), or the error of read_file_at; `opened`, when given, gets the file's status as it
  // was opened.
  std::error_code read_file(const std::string& name, std::string& out, struct stat* opened = nullptr,
                            std::uint64_t max_bytes = kReadFileBound) const;
  // The SHA-256 of the whole regular file named `name` (no link followed), read a piece at a time
  // so that its length costs no memory; or the error of opening or reading it.
  std::error_code hash_file(const std::string& name, std::array<std::uint8_t, 32>& digest) const;
  // Renames the entry `name` to the first free "<name>.bad", "<name>.bad.1", … (set_aside_at);
  // `given` gets the new name.
  std::error_code set_aside(const std::string& name, std::string& given) const;
  // Removes the entry `name` itself (a link, never what it points at).
  void remove(const std::string& name) const;
  // Forces every written file of the volume that holds the directory to the disk (syncfs on the
  // directory's descriptor); false when that failed or the directory cannot be opened.
  bool sync_volume() const;
  const std::filesystem::path& path() const { return dir_; }
  // The UIDs of the names "<digits>.eml" in the directory now, ascending and each once (none when it
  // could not be read).
  // `set_aside`, when given, gets the names of the files set aside as damaged ("<uid>.eml.bad",
  // "<uid>.eml.bad.1", …).
  std::vector<std::uint64_t> named_uids(std::vector<std::string>* set_aside = nullptr) const;
  // The same names with their inodes, in the directory's order.
  std::vector<NamedEml> named_files(std::vector<std::string>* set_aside = nullptr) const;

 private:
  // The directory's descriptor, opened now if it was not before; below 0 with the error in
  // `why` when it cannot be.
  int fd(std::error_code& why) const;

  std::filesystem::path root_;
  std::filesystem::path dir_;
  mutable std::mutex opening_;
  mutable OwnedFd held_;             // the directory once opened; set once, under `opening_`
  mutable std::atomic<int> fd_{-1};  // held_'s descriptor, read without the lock
};

}  // namespace korvanta::backup
