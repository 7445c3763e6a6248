/*
 * Reaches a folder one component at a time through openat(), so that what was checked stays pinned
 * by a descriptor while the next name is looked up beneath it. The handle this yields keeps that
 * descriptor, and its methods name entries relative to it; the stored path serves messages and
 * callbacks. Replacing content goes through a part file that is created exclusively, written,
 * closed and then renamed over the final name. Changing a file in place first gives it a copy of
 * its own if other links share it. Moves and renames try RENAME_NOREPLACE first and fall back
 * where the file system or kernel lacks it.
 */
#include "common/folder_handle.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "common/disk_space.hpp"
#include "common/regular_file.hpp"

namespace korvanta {
namespace {

// Reads errno as it stands, so it must run before another system call can change it; code that
// still has to clean up or look at an entry stores the result first.
std::error_code last_error() { return {errno, std::generic_category()}; }

// The folder `name` below `dir_fd`, made first when missing and `create`; never a link.
std::error_code open_folder_at(int dir_fd, const char* name, IfMissing missing, OwnedFd& out) {
  int fd = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && missing == IfMissing::Create) {
    // EEXIST means another process made the folder since the first openat(); it is then opened
    // under the same flags and checks as one found at once.
    if (::mkdirat(dir_fd, name, 0700) != 0 && errno != EEXIST) return last_error();
    fd = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd >= 0) {
    // The descriptor is handed over before the checks, so it is closed on each path out; `out` may
    // therefore hold a folder that was refused, and callers must go by the returned error.
    out = OwnedFd(fd);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) return last_error();
    if (auto why = not_own_reason(opened, fd)) return why->error();
    return {};
  }
  // Kept before fstatat() overwrites errno. An entry that is there but is no folder gets an error
  // carrying its mode, which folder_failure() turns into words; a missing one keeps its ENOENT.
  std::error_code ec = last_error();
  struct stat found {};
  if (::fstatat(dir_fd, name, &found, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(found.st_mode))
    return not_regular_error(found.st_mode);
  return ec;
}

Failure folder_failure(const std::filesystem::path& path, const std::error_code& ec) {
  if (is_not_own(ec)) return Failure(FailureKind::UnexpectedEntry, path_text(path) + ": " + ec.message());
  // The error's value is the st_mode that open_folder_at() put there, not an errno, hence the cast
  // back to mode_t.
  if (is_unexpected_file(ec))
    return Failure(FailureKind::UnexpectedEntry,
                   path_text(path) + ": not a folder (" + file_kind_text(static_cast<mode_t>(ec.value())) + ")");
  return Failure(FailureKind::Other, path_text(path) + ": " + ec.message());
}

}  // namespace

std::error_code folder_entries(int folder_fd, std::vector<FolderEntry>& entries) {
  // Opening "." anew gives the listing a read position of its own: a duplicate of `folder_fd`
  // would share its offset, and a second listing could start at the end.
  OwnedFd listing(::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DIR* dir = listing.get() < 0 ? nullptr : ::fdopendir(listing.get());
  if (!dir) return last_error();
  listing.release();  // the listing's now, closed with it
  // readdir() returns null both at the end and on an error, and only errno tells them apart. It is
  // cleared again after each entry because push_back() may allocate and leave errno changed.
  errno = 0;
  for (const dirent* entry = ::readdir(dir); entry; entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") entries.push_back({std::string(name), entry->d_type});
    errno = 0;
  }
  std::error_code ec = errno != 0 ? last_error() : std::error_code();
  ::closedir(dir);
  return ec;
}

namespace {

std::error_code remove_entry_at(int dir_fd, const std::string& name, const std::filesystem::path& path,
                                const FolderHandle::Entering& entering);

// Recurses in turn with remove_entry_at(). The listing is complete before anything is removed, so
// removals cannot disturb it; the first error stops the work and leaves the remaining entries in
// place.
std::error_code remove_entries(int folder_fd, const std::filesystem::path& path, const FolderHandle::Entering& entering) {
  std::vector<FolderEntry> entries;
  if (std::error_code ec = folder_entries(folder_fd, entries)) return ec;
  for (const FolderEntry& entry : entries)
    if (std::error_code ec = remove_entry_at(folder_fd, entry.name, path / entry.name, entering)) return ec;
  return {};
}

// A folder that became something else in between (ELOOP, ENOTDIR) is removed as the entry it is now.
std::error_code remove_entry_at(int dir_fd, const std::string& name, const std::filesystem::path& path,
                                const FolderHandle::Entering& entering) {
  struct stat found {};
  if (::fstatat(dir_fd, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? std::error_code() : last_error();
  if (S_ISDIR(found.st_mode)) {
    if (entering) entering(path);
    // Stays open while everything below it is removed, so a tree nested n folders deep holds n of
    // these descriptors at its deepest point.
    OwnedFd folder(::openat(dir_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() >= 0) {
      if (std::error_code ec = remove_entries(folder.get(), path, entering)) return ec;
      if (::unlinkat(dir_fd, name.c_str(), AT_REMOVEDIR) == 0) return {};
    }
    // errno comes from the openat() or, if that worked, from the unlinkat() of the emptied folder.
    // ENOENT means someone else removed it, which is the result wanted; ENOTEMPTY, from an entry
    // added meanwhile, is returned.
    if (errno == ENOENT) return {};
    if (errno != ELOOP && errno != ENOTDIR) return last_error();
  }
  if (::unlinkat(dir_fd, name.c_str(), 0) == 0 || errno == ENOENT) return {};
  return last_error();
}

}  // namespace

Expected<FolderHandle> FolderHandle::open(const std::filesystem::path& root, const std::filesystem::path& below,
                                          IfMissing missing, std::error_code* error) {
  std::filesystem::path path = root;
  OwnedFd current;
  std::filesystem::path parent = root.parent_path().empty() ? "." : root.parent_path();
  OwnedFd above(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // When the parent cannot be opened, the loop below is skipped and `path` is still `root`, so the
  // failure names the root.
  std::error_code ec = above.get() < 0 ? last_error() : std::error_code();
  if (!ec) ec = open_folder_at(above.get(), root.filename().empty() ? "." : root.filename().c_str(), missing, current);
  for (auto part = below.begin(); !ec && part != below.end(); ++part) {
    // Such parts name no new folder: "a/./b/" opens "a" and then "b", and the leading "/" of an
    // absolute `below` is passed over, so the walk still starts beneath `root`.
    if (part->empty() || *part == "." || *part == "/") continue;
    path /= *part;
    OwnedFd next;
    // ".." would climb out of the folder just opened, so it ends the walk with permission_denied.
    // `path` already includes the part, so the failure names the component that was refused.
    ec = *part == ".." ? std::make_error_code(std::errc::permission_denied)
                       : open_folder_at(current.get(), part->c_str(), missing, next);
    current = std::move(next);
  }
  if (ec) {
    if (error) *error = ec;
    return folder_failure(path, ec);
  }
  return FolderHandle(std::move(current), std::move(path));
}

Expected<FolderHandle> FolderHandle::open_holding(const std::filesystem::path& root, const std::filesystem::path& file,
                                                  IfMissing missing, std::error_code* error) {
  // Works on the text of the paths alone: root "/a" with file "/a/b/c" gives "b/c" and so opens
  // "b" below the root, while "/a/c" gives an empty path and opens the root itself. A file outside
  // the root yields a leading "..", which open() refuses when it is part of the folder's path.
  return open(root, file.lexically_relative(root).parent_path(), missing, error);
}

Expected<FolderHandle> FolderHandle::open_chosen(const std::filesystem::path& folder) {
  // An empty path means the working folder, though the handle keeps the path empty, so
  // path_of("x") is just "x". Unlike open(), this makes no ownership check.
  OwnedFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return folder_failure(folder, last_error());
  return FolderHandle(std::move(fd), folder);
}

std::error_code FolderHandle::create_file(const std::string& name, OwnedFd& out) const {
  auto make = [&] { return ::openat(fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); };
  // Most often nothing stands there: only a name taken is looked at, and a file there removed.
  int fd_new = make();
  struct stat found {};
  if (fd_new < 0 && errno == EEXIST && status(name, found)) {
    if (!S_ISREG(found.st_mode)) return not_regular_error(found.st_mode);
    if (::unlinkat(fd(), name.c_str(), 0) != 0 && errno != ENOENT) return last_error();
    // Tried once more only, and again with O_EXCL, so an entry that appears after the removal
    // makes this fail instead of being opened.
    fd_new = make();
  }
  if (fd_new < 0) {
    std::error_code ec = last_error();
    // Something came in between: whatever it is, it is not written to.
    if (status(name, found) && !S_ISREG(found.st_mode)) return not_regular_error(found.st_mode);
    return ec;
  }
  out = OwnedFd(fd_new);
  return {};
}

std::error_code FolderHandle::open_file(const std::string& name, int flags, IfMissing missing, OwnedFd& out,
                                        struct stat* opened) const {
  if (missing == IfMissing::Create) {
    // Made new when missing; one that another process made in between is opened as it is, never
    // removed (two runs locking one file must meet on the same file).
    OwnedFd made(::openat(fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    // The descriptor made here is closed at the end of the block; the file is opened again below
    // with the caller's flags, whether it was made here or found.
    if (made.get() < 0 && errno != EEXIST) return last_error();
  }
  // Emptied only once it is known to be the user's own.
  OwnedFd file;
  struct stat st {};
  if (std::error_code ec = open_regular_at(fd(), name.c_str(), flags & ~O_TRUNC, Links::NotFollowed, file, &st))
    return ec;
  // O_RDONLY is zero, so the access mode has to be masked out to be compared. A file opened for
  // reading alone skips the ownership check, and O_TRUNC has no effect on it.
  if ((flags & O_ACCMODE) != O_RDONLY) {
    if (auto why = not_own_reason(st, fd())) return why->error();
    if ((flags & O_TRUNC) && ::ftruncate(file.get(), 0) != 0) return last_error();
  }
  if (opened) *opened = st;
  out = std::move(file);
  return {};
}

std::error_code FolderHandle::break_link(const std::string& name) const {
  OwnedFd source;
  struct stat st {};
  std::error_code ec = open_regular_at(fd(), name.c_str(), O_RDONLY, Links::NotFollowed, source, &st);
  if (ec == std::errc::no_such_file_or_directory) return {};
  if (ec) return ec;
  if (st.st_nlink <= 1) return {};
  if (auto why = not_users_reason(st, fd())) return why->error();
  // A part file left by an earlier attempt is cleared away by create_file(), so the fixed name
  // does not block a later run.
  std::string part = name + ".unlinked.part";
  OwnedFd copy;
  if ((ec = create_file(part, copy))) return ec;
  ec = copy_rest_of_file(source.get(), copy.get());
  // create_file() made the copy with mode 0600; the original's permission bits are put back before
  // the copy takes over the name.
  if (!ec && ::fchmod(copy.get(), st.st_mode & 07777) != 0) ec = last_error();
  if (!ec && ::fsync(copy.get()) != 0) ec = last_error();
  if (std::error_code closed = copy.close(); !ec) ec = closed;
  // With two links, `name` now leads to the new file with one link, and the other name keeps the
  // old one. Until this rename succeeds, `name` still leads to the shared file.
  if (!ec) ec = rename(part, name);
  if (ec) remove(part);
  return ec;
}

std::error_code FolderHandle::open_to_change(const std::string& name, int flags, IfMissing missing,
                                             OwnedFd& out) const {
  // A file of one link, the usual case, is opened once; only a linked one is copied and opened again.
  std::error_code ec = open_file(name, flags, missing, out);
  // open_file() checks ownership before it truncates, so the shared bytes are still whole when
  // break_link() copies them, even with O_TRUNC. The second opening repeats the check, and its
  // error is final.
  if (!is_second_link(ec)) return ec;
  if ((ec = break_link(name))) return ec;
  return open_file(name, flags, missing, out);
}

std::error_code FolderHandle::write_file(const std::string& name, std::string_view bytes, WriteMode mode) const {
  OwnedFd file;
  const int flags = O_WRONLY | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
  if (std::error_code ec = open_to_change(name, flags, IfMissing::Create, file)) return ec;
  std::error_code ec = write_all(file.get(), bytes);
  // A failed close can be the first sign of a lost write, so it counts, but it does not hide an
  // earlier error.
  if (std::error_code closed = file.close(); !ec) ec = closed;
  return ec;
}

std::error_code FolderHandle::rename(const std::string& from, const std::string& to) const {
  // Most often nothing stands at `to`: only a name taken is looked at before it is replaced.
  if (::renameat2(fd(), from.c_str(), fd(), to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // EEXIST means the name is taken; EINVAL and ENOSYS mean the flag is not supported. In these
  // cases `to` is looked at and plain renameat() does the replacing.
  if (errno != EEXIST && errno != EINVAL && errno != ENOSYS) return last_error();
  struct stat found {};
  if (status(to, found) && !S_ISREG(found.st_mode)) return not_regular_error(found.st_mode);
  if (::renameat(fd(), from.c_str(), fd(), to.c_str()) != 0) return last_error();
  return {};
}

std::error_code FolderHandle::move(const std::string& from, const FolderHandle& into, const std::string& to) const {
  return rename_no_replace(fd(), from, into.fd(), to);
}

bool FolderHandle::remove(const std::string& name) const { return ::unlinkat(fd(), name.c_str(), 0) == 0; }

std::error_code FolderHandle::remove_all(const std::string& name, const Entering& entering) const {
  return remove_entry_at(fd(), name, path_of(name), entering);
}

std::error_code FolderHandle::replace_file(const std::string& name, const std::string& part, std::string_view bytes,
                                           Durability durability, std::filesystem::path* failed) const {
  return replace_file_written(name, part, [&](int fd) { return write_all(fd, bytes); }, durability, failed);
}

std::error_code FolderHandle::replace_file_written(const std::string& name, const std::string& part,
                                                   const Writing& write, Durability durability,
                                                   std::filesystem::path* failed) const {
  OwnedFd file;
  std::error_code ec = create_file(part, file);
  // Decides whether the part file may be removed on failure: only one created by this call is.
  bool made = !ec;  // what another put there is left alone
  if (!ec) ec = write(file.get());
  // Comes before the rename so that the content is on the disk before `name` leads to it.
  if (!ec && durability == Durability::Synced && ::fsync(file.get()) != 0) ec = last_error();
  if (std::error_code closed = file.close(); !ec) ec = closed;
  bool written = !ec;
  if (written) ec = rename(part, name);
  // Once the part file is written and closed, only the rename can fail, and that error concerns
  // `name`; anything earlier concerns `part`.
  if (ec && failed) *failed = path_of(written ? name : part);
  if (ec && made) remove(part);
  return ec;
}

std::error_code FolderHandle::read_file(const std::string& name, std::string& out, struct stat* opened,
                                        ReadLimits limits) const {
  // Overrides whatever the caller set, since a link must not lead out of the held folder.
  limits.follow_link = false;
  return read_file_at(fd(), name.c_str(), out, opened, limits);
}

bool FolderHandle::status(const std::string& name, struct stat& st) const {
  // False for whatever error fstatat() meets, not only for a missing entry; `st` is to be used
  // only after true.
  return ::fstatat(fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::error_code rename_no_replace(int from_dir, const std::string& from, int to_dir, const std::string& to) {
  if (::renameat2(from_dir, from.c_str(), to_dir, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return last_error();
  return rename_over_reserved(from_dir, from, to_dir, to);
}

std::error_code rename_over_reserved(int from_dir, const std::string& from, int to_dir, const std::string& to) {
  struct stat moved {};
  if (::fstatat(from_dir, from.c_str(), &moved, AT_SYMLINK_NOFOLLOW) != 0) return last_error();
  // The placeholder has to match in kind, because a rename puts a folder only over an empty folder
  // and a file or link only over something that is not a folder.
  const bool folder = S_ISDIR(moved.st_mode);
  if (folder) {
    if (::mkdirat(to_dir, to.c_str(), 0700) != 0) return last_error();
  } else {
    OwnedFd reserved(::openat(to_dir, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (reserved.get() < 0) return last_error();
  }
  if (::renameat(from_dir, from.c_str(), to_dir, to.c_str()) == 0) return {};
  // Kept before the unlinkat() that takes the placeholder away can change errno.
  std::error_code ec = last_error();
  ::unlinkat(to_dir, to.c_str(), folder ? AT_REMOVEDIR : 0);
  // A file system that will not rename a folder over an empty one (cgroup, FAT) replaces no folder
  // at all, and a rename never puts a folder over anything else: the plain rename cannot replace.
  bool refused = ec == std::errc::file_exists || ec == std::errc::directory_not_empty ||
                 ec == std::errc::operation_not_permitted;
  // A folder refused with, say, ENOTEMPTY gets the plain rename now that the placeholder is gone;
  // a move across file systems (EXDEV), or a failure with a file, is returned as it is.
  if (!folder || !refused) return ec;
  return ::renameat(from_dir, from.c_str(), to_dir, to.c_str()) == 0 ? std::error_code() : last_error();
}

Failure file_failure(std::string_view context, const std::filesystem::path& path, const std::error_code& error) {
  FailureKind kind = is_unexpected_file(error) ? FailureKind::UnexpectedEntry : FailureKind::Other;
  return Failure(kind, std::string(context) + ": " + path_text(path) + ": " + error.message());
}

}  // namespace korvanta
