#include "archives/archive_file_list.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "archives/archive_test_hooks.hpp"
#include "common/path_parts.hpp"
#include "common/regular_file.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

std::string system_text(int error_number) { return std::error_code(error_number, std::generic_category()).message(); }

std::uint32_t size32(std::size_t size) { return static_cast<std::uint32_t>(size); }

// A folder being walked: its descriptor, handed to the list once a file of it is listed.
struct WalkedFolder {
  OwnedFd fd;
  int raw = -1;
  std::optional<std::uint32_t> held;

  std::uint32_t number_in(ArchiveFiles& files) {
    if (!held) held = files.hold_folder(std::move(fd));
    return *held;
  }
};

struct Walk {
  ManifestFile manifest;
  ArchiveFiles& files;
  std::vector<std::string> skipped;
  std::vector<std::pair<dev_t, ino_t>> descent;  // the folders being walked, outermost first

  // The source itself is the caller's choice; a folder below it is opened only when no link.
  Expected<void> folder(const std::string& name, const std::string& relative, int parent_fd = AT_FDCWD) {
    WalkedFolder here{OwnedFd(::openat(parent_fd, name.c_str(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC | (parent_fd == AT_FDCWD ? 0 : O_NOFOLLOW))),
                      -1, std::nullopt};
    here.raw = here.fd.get();
    // The listing reads a copy of the descriptor; the held one is kept for the files' reads.
    OwnedFd listing(here.raw < 0 ? -1 : ::fcntl(here.raw, F_DUPFD_CLOEXEC, 0));
    DIR* dir = listing.get() < 0 ? nullptr : ::fdopendir(listing.get());
    if (!dir) return Failure(FailureKind::Other, "Read dir: " + system_text(errno));
    listing.release();  // the listing's now, closed with it
    struct stat self {};
    if (::fstat(here.raw, &self) == 0) descent.emplace_back(self.st_dev, self.st_ino);
    Expected<void> result = entries(dir, here, relative);
    ::closedir(dir);
    if (!descent.empty()) descent.pop_back();
    return result;
  }

  Expected<void> entries(DIR* dir, WalkedFolder& here, const std::string& relative) {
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
      if (name.starts_with(".") && !(manifest == ManifestFile::Listed && at_top && name == ".manifest.json")) continue;
      const std::string path = at_top ? name : relative + "/" + name;
      // A link is packed neither as the file nor as the folder it points at: it is left out.
      struct stat target {};
      const bool known = ::fstatat(here.raw, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0;
      if (known && S_ISDIR(target.st_mode)) {
        if (on_descent(target)) continue;
        if (Expected<void> below = folder(name, path, here.raw); !below) return below;
        continue;
      }
      // A file of another user (linked in, say) is left out too; the user's own is packed whatever
      // its links (a snapshot made by hard links).
      if (known && (!S_ISREG(target.st_mode) || other_owner_reason(target))) {
        skipped.push_back(archive_entry_name(path));
        continue;
      }
      files.add(path, path.size() - name.size(), here.number_in(files));
    }
  }

  bool on_descent(const struct stat& target) const {
    return std::find(descent.begin(), descent.end(), std::make_pair(target.st_dev, target.st_ino)) != descent.end();
  }
};

}  // namespace

ArchiveFile ArchiveFiles::operator[](std::size_t i) const {
  const Record& r = records_[i];
  std::string_view relative(bytes_.data() + r.at, r.relative_size);
  std::string_view entry =
      r.entry_size == 0 ? relative : std::string_view(bytes_.data() + r.at + r.relative_size + 1, r.entry_size);
  return {entry, relative, relative.substr(r.name_from), folders_[r.folder].get()};
}

std::uint32_t ArchiveFiles::hold_folder(OwnedFd folder) {
  folders_.push_back(std::move(folder));
  return size32(folders_.size() - 1);
}

void ArchiveFiles::add(std::string_view relative, std::size_t name_from, std::uint32_t folder) {
  Record r{bytes_.size(), size32(relative.size()), size32(name_from), 0, folder};
  bytes_.append(relative);
  bytes_.push_back('\0');
  if (!is_valid_utf8(relative)) {
    std::string entry = archive_entry_name(std::filesystem::path(relative));
    r.entry_size = size32(entry.size());
    bytes_.append(entry);
  }
  records_.push_back(r);
}

void ArchiveFiles::sort() {
  auto view = [this](const Record& r) {
    std::string_view relative(bytes_.data() + r.at, r.relative_size);
    return std::pair(r.entry_size == 0 ? relative : std::string_view(relative.data() + relative.size() + 1, r.entry_size), relative);
  };
  // Relative paths differ, so the order is total and needs no stable sort's buffer.
  std::sort(records_.begin(), records_.end(), [&](const Record& a, const Record& b) {
    auto [entry_a, relative_a] = view(a);
    auto [entry_b, relative_b] = view(b);
    if (entry_a != entry_b) return entry_a < entry_b;
    return path_parts(std::filesystem::path(relative_a)) < path_parts(std::filesystem::path(relative_b));
  });
}

std::error_code open_listed_file(const ArchiveFile& file, OwnedFd& out, struct stat* opened) {
  OwnedFd held;
  struct stat st {};
  if (std::error_code ec = open_regular_at(file.folder, file.name.data(), O_RDONLY, Links::NotFollowed, held, &st))
    return ec;
  if (auto why = other_owner_reason(st)) return why->error();
  if (opened) *opened = st;
  out = std::move(held);
  return {};
}

std::error_code listed_file_status(const ArchiveFile& file, struct stat& st) {
  if (::fstatat(file.folder, file.name.data(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {errno, std::generic_category()};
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

Expected<ArchiveFileList> collect_archive_files(const std::filesystem::path& source, ManifestFile manifest) {
  ArchiveFileList list{ArchiveFiles(source), {}};
  Walk walk{manifest, list.files, {}, {}};
  if (Expected<void> walked = walk.folder(source.native(), {}); !walked) return walked.failure();
  if (archive_test_hooks().after_listing) archive_test_hooks().after_listing(source);
  list.files.sort();
  list.skipped = std::move(walk.skipped);
  std::sort(list.skipped.begin(), list.skipped.end());
  return list;
}

}  // namespace korvanta
