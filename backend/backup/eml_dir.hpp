#pragma once
// A folder's directory of EML files held open, so that its files are reached by their names
// alone, without a walk of the whole path each time; and the UIDs its file names stand for.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>

#include "common/file_io.hpp"

namespace korvanta::backup {

class EmlDir {
 public:
  // A directory that cannot be opened (none yet) leaves every look to the whole path.
  explicit EmlDir(std::filesystem::path dir);
  ~EmlDir();
  EmlDir(const EmlDir&) = delete;
  EmlDir& operator=(const EmlDir&) = delete;

  // lstat() of the file named `name` in the directory (a link is not followed).
  int stat_file(const std::string& name, struct stat& st) const;
  // The whole content of the regular file named `name` into `out` (no link followed, at most
  // `max_bytes`), or the error of read_file_at; `opened`, when given, gets the file's status as it
  // was opened.
  std::error_code read_file(const std::string& name, std::string& out, struct stat* opened = nullptr,
                            std::uint64_t max_bytes = kReadFileBound) const;
  const std::filesystem::path& path() const { return dir_; }
  // The UIDs of the names "<digits>.eml" in the directory now (none when it could not be read).
  std::unordered_set<std::uint64_t> named_uids() const;

 private:
  std::filesystem::path dir_;
  int fd_;
};

}  // namespace korvanta::backup
