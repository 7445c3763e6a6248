#include "archives/archive_file_list.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "archives/archive_test_hooks.hpp"
#include "common/path_parts.hpp"
#include "common/regular_file.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

std::string system_text(int error_number) { return std::error_code(error_number, std::generic_category()).message(); }

struct Walk {
  const std::filesystem::path& source;
  bool keep_manifest;
  std::vector<ArchiveFile> files;
  std::vector<std::string> skipped;
  std::vector<std::pair<dev_t, ino_t>> descent;  // the folders being walked, outermost first

  // The source itself is the caller's choice; a folder below it is opened only when no link.
  Expected<void> folder(const std::filesystem::path& current, const std::filesystem::path& relative,
                        int parent_fd = AT_FDCWD) {
    const std::string name = parent_fd == AT_FDCWD ? current.native() : current.filename().native();
    auto held = std::make_shared<const OwnedFd>(::openat(
        parent_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (parent_fd == AT_FDCWD ? 0 : O_NOFOLLOW)));
    // The listing reads a copy of the descriptor; the held one is kept for the files' reads.
    OwnedFd listing(held->get() < 0 ? -1 : ::fcntl(held->get(), F_DUPFD_CLOEXEC, 0));
    DIR* dir = listing.get() < 0 ? nullptr : ::fdopendir(listing.get());
    if (!dir) return Failure(FailureKind::Other, "Read dir: " + system_text(errno));
    listing.release();  // the listing's now, closed with it
    struct stat self {};
    if (::fstat(held->get(), &self) == 0) descent.emplace_back(self.st_dev, self.st_ino);
    Expected<void> result = entries(dir, held, current, relative);
    ::closedir(dir);
    if (!descent.empty()) descent.pop_back();
    return result;
  }

  Expected<void> entries(DIR* dir, const std::shared_ptr<const OwnedFd>& held, const std::filesystem::path& current,
                         const std::filesystem::path& relative) {
    const bool at_top = relative.empty();
    while (true) {
      errno = 0;
      dirent* entry = ::readdir(dir);
      if (!entry) {
        if (errno != 0) return Failure(FailureKind::Other, "Dir entry: " + system_text(errno));
        return {};
      }
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (name.starts_with(".") && !(keep_manifest && at_top && name == ".manifest.json")) continue;
      // A link is packed neither as the file nor as the folder it points at: it is left out.
      struct stat target {};
      const bool known = ::fstatat(held->get(), entry->d_name, &target, AT_SYMLINK_NOFOLLOW) == 0;
      if (known && S_ISDIR(target.st_mode)) {
        if (on_descent(target)) continue;
        if (Expected<void> below = folder(current / name, relative / name, held->get()); !below) return below;
        continue;
      }
      // A file of another user (linked in, say) is left out too; the user's own is packed whatever
      // its links (a snapshot made by hard links).
      if (known && (!S_ISREG(target.st_mode) || other_owner_error(target))) {
        skipped.push_back(archive_entry_name(relative / name));
        continue;
      }
      files.push_back({archive_entry_name(relative / name), current / name, held, name});
    }
  }

  bool on_descent(const struct stat& target) const {
    return std::find(descent.begin(), descent.end(), std::make_pair(target.st_dev, target.st_ino)) != descent.end();
  }
};

bool path_less(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::vector<std::string> pa = path_parts(a), pb = path_parts(b);
  return pa < pb;
}

}  // namespace

std::error_code open_listed_file(const ArchiveFile& file, OwnedFd& out, struct stat* opened) {
  OwnedFd held;
  struct stat st {};
  if (std::error_code ec = open_regular_at(file.folder->get(), file.name.c_str(), O_RDONLY, false, held, &st)) return ec;
  if (std::error_code ec = other_owner_error(st)) return ec;
  if (opened) *opened = st;
  out = std::move(held);
  return {};
}

std::error_code listed_file_status(const ArchiveFile& file, struct stat& st) {
  if (::fstatat(file.folder->get(), file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return {errno, std::generic_category()};
  return {};
}

std::string archive_entry_name(const std::filesystem::path& relative) {
  std::string name;
  for (const std::filesystem::path& part : relative) {
    if (part.empty() || part == "/") continue;
    if (!name.empty()) name += '/';
    name += utf8_lossy(part.native());
  }
  return name;
}

Expected<ArchiveFileList> collect_archive_files(const std::filesystem::path& source, bool keep_manifest) {
  Walk walk{source, keep_manifest, {}, {}, {}};
  if (Expected<void> walked = walk.folder(source, {}); !walked) return walked.failure();
  if (archive_test_hooks().after_listing) archive_test_hooks().after_listing(source);
  std::stable_sort(walk.files.begin(), walk.files.end(), [](const ArchiveFile& a, const ArchiveFile& b) {
    if (a.entry_name != b.entry_name) return a.entry_name < b.entry_name;
    return path_less(a.path, b.path);
  });
  std::sort(walk.skipped.begin(), walk.skipped.end());
  return ArchiveFileList{std::move(walk.files), std::move(walk.skipped)};
}

}  // namespace korvanta
