#include "backup/eml_dir.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <string_view>

#include "backup/folder_names.hpp"
#include "common/file_io.hpp"

namespace korvanta::backup {
namespace {

// The UID a name "<digits>.eml" stands for (none for one beyond 64 bits).
std::optional<std::uint64_t> uid_of_name(std::string_view name) {
  if (!is_eml_file_name(name)) return std::nullopt;
  std::uint64_t uid = 0;
  if (std::from_chars(name.data(), name.data() + name.size() - 4, uid).ec != std::errc()) return std::nullopt;
  return uid;
}

}  // namespace

EmlDir::EmlDir(std::filesystem::path dir)
    : dir_(std::move(dir)), fd_(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {}

EmlDir::~EmlDir() {
  if (fd_ >= 0) ::close(fd_);
}

int EmlDir::stat_file(const std::string& name, struct stat& st) const {
  if (fd_ < 0) return ::lstat((dir_ / name).c_str(), &st);
  return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
}

std::error_code EmlDir::read_file(const std::string& name, std::string& out, struct stat* opened,
                                  std::uint64_t max_bytes) const {
  ReadLimits limits{max_bytes, false};
  if (fd_ < 0) return read_file_at(AT_FDCWD, (dir_ / name).c_str(), out, opened, limits);
  return read_file_at(fd_, name.c_str(), out, opened, limits);
}

std::unordered_set<std::uint64_t> EmlDir::named_uids() const {
  std::unordered_set<std::uint64_t> uids;
  int listing = fd_ < 0 ? -1 : ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = listing < 0 ? nullptr : ::fdopendir(listing);
  if (!d) {
    if (listing >= 0) ::close(listing);
    return uids;
  }
  while (const dirent* e = ::readdir(d))
    if (auto uid = uid_of_name(e->d_name)) uids.insert(*uid);
  ::closedir(d);
  return uids;
}

}  // namespace korvanta::backup
