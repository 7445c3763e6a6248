/*
 * Works on one folder's EML files through a single directory descriptor, which fd() opens on
 * demand and each operation then resolves its file names against. That descriptor is the one state
 * that changes between calls: it is set under a lock and read without it, so threads can share the
 * object. When the directory cannot be opened, a method reports an error, false or an empty
 * listing, and remove() does nothing.
 */
#include "backup/eml_dir.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>

#include "backup/folder_names.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/regular_file.hpp"
#include "common/set_aside.hpp"
#include "common/sha256.hpp"

namespace korvanta::backup {
namespace {

// The UID a name "<digits>.eml" stands for (none for one beyond 64 bits).
std::optional<std::uint64_t> uid_of_name(std::string_view name) {
  if (!is_eml_file_name(name)) return std::nullopt;
  std::uint64_t uid = 0;
  // The last four characters are the ".eml" cut off here. Leading zeros do not count, so "007.eml"
  // gives 7, while "18446744073709551616.eml" is one past the 64-bit range and gives none.
  if (std::from_chars(name.data(), name.data() + name.size() - 4, uid).ec != std::errc()) return std::nullopt;
  return uid;
}

}  // namespace

EmlDir::EmlDir(std::filesystem::path root, std::filesystem::path dir) : root_(std::move(root)), dir_(std::move(dir)) {
  std::error_code ignored;
  fd(ignored);
}

int EmlDir::fd(std::error_code& why) const {
  int fd = fd_.load(std::memory_order_acquire);
  if (fd >= 0) return fd;
  std::lock_guard lock(opening_);
  // Another thread may have opened the directory between the load above and the lock. Without this
  // second look held_ would be replaced and a descriptor already in use closed.
  if (held_.get() >= 0) return held_.get();
  std::error_code ec;
  // The path is walked from the root, so only the part below it is passed: "/b/x/y" under "/b"
  // becomes "x/y".
  auto opened = FolderHandle::open(root_, dir_.lexically_relative(root_), IfMissing::Fail, &ec);
  if (!opened) {
    why = ec ? ec : std::make_error_code(std::errc::not_a_directory);
    return -1;
  }
  // The handle goes at the end of this call, so a duplicate is kept that outlives it.
  held_ = OwnedFd(::fcntl(opened->fd(), F_DUPFD_CLOEXEC, 0));
  if (held_.get() < 0) why = std::error_code(errno, std::generic_category());
  // Published only after held_ is set. A failed duplicate stores a negative value, which sends the
  // next call back to the lock for another try.
  fd_.store(held_.get(), std::memory_order_release);
  return held_.get();
}

int EmlDir::stat_file(const std::string& name, struct stat& st) const {
  std::error_code why;
  int dir = fd(why);
  if (dir < 0) {
    // Callers get the failure as from fstatat itself: -1 with the reason in errno.
    errno = why.value();
    return -1;
  }
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
}

std::error_code EmlDir::read_file(const std::string& name, std::string& out, struct stat* opened,
                                  std::uint64_t max_bytes) const {
  std::error_code why;
  int dir = fd(why);
  if (dir < 0) return why;
  return read_file_at(dir, name.c_str(), out, opened, ReadLimits{max_bytes, false});
}

std::error_code EmlDir::hash_file(const std::string& name, std::array<std::uint8_t, 32>& digest) const {
  std::error_code why;
  int dir = fd(why);
  if (dir < 0) return why;
  OwnedFd file;
  if (std::error_code ec = open_regular_at(dir, name.c_str(), O_RDONLY, Links::NotFollowed, file)) return ec;
  Sha256 hash;
  std::array<char, 65536> buffer;
  while (true) {
    ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {errno, std::generic_category()};
    if (n == 0) break;
    hash.update(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
  }
  // Written only once the end of the file is reached, so a failed read leaves the caller's digest
  // as it was.
  digest = hash.digest();
  return {};
}

std::error_code EmlDir::set_aside(const std::string& name, std::string& given) const {
  std::error_code why;
  int dir = fd(why);
  if (dir < 0) return why;
  return set_aside_at(dir, name, given);
}

void EmlDir::remove(const std::string& name) const {
  std::error_code why;
  if (int dir = fd(why); dir >= 0) ::unlinkat(dir, name.c_str(), 0);
}

bool EmlDir::sync_volume() const {
  std::error_code why;
  int dir = fd(why);
  return dir >= 0 && ::syncfs(dir) == 0;
}

std::vector<NamedEml> EmlDir::named_files(std::vector<std::string>* set_aside) const {
  std::vector<NamedEml> files;
  std::error_code why;
  int dir = fd(why);
  // Opening "." anew gives the listing its own read position; a duplicate of the shared descriptor
  // would share one, and a second listing would start where the first ended.
  OwnedFd listing(dir < 0 ? -1 : ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DIR* d = listing.get() < 0 ? nullptr : ::fdopendir(listing.get());
  if (!d) return files;
  listing.release();  // the listing's now, closed with it
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (auto uid = uid_of_name(name)) files.push_back({*uid, static_cast<std::uint64_t>(e->d_ino)});
    else if (set_aside && !name.ends_with(".part") && file_kept_aside_as(name) != name &&
             is_eml_file_name(file_kept_aside_as(name)))
      set_aside->emplace_back(name);
  }
  ::closedir(d);
  return files;
}

std::vector<std::uint64_t> EmlDir::named_uids(std::vector<std::string>* set_aside) const {
  std::vector<std::uint64_t> uids;
  {
    // The block frees the list with the inodes before the sort.
    std::vector<NamedEml> files = named_files(set_aside);
    uids.reserve(files.size());
    for (const NamedEml& f : files) uids.push_back(f.uid);
  }
  // unique() drops only neighbours, so the sort must come first; EmlFolder also searches the
  // result by halves.
  std::sort(uids.begin(), uids.end());
  uids.erase(std::unique(uids.begin(), uids.end()), uids.end());  // "7.eml" and "007.eml" name one UID
  return uids;
}

}  // namespace korvanta::backup
