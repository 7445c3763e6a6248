#pragma once
// A folder held open after it was reached from a trusted one without following a link, and the
// files made, opened and renamed in it by name alone: a link, a named pipe or a device another
// user placed where the program writes is found and refused, never written through, and so is a
// folder or file of another user's, one others may write to, or a file with a second link.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/expected.hpp"
#include "common/file_io.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {

// What an opening does where the folder or file it names is not there.
enum class IfMissing { Fail, Create };
// Whether write_file() writes the file anew or adds to its end.
enum class WriteMode { Replace, Append };

class FolderHandle {
 public:
  // Opens the folder `root` (not followed where it is a link itself; the folders above it are the
  // caller's choice), then each component of `below` beneath it, none followed. With
  // IfMissing::Create, a missing folder is made with mode 0700. Each folder opened, `root` too, must be the user's own
  // (not_own_reason). Failure: UnexpectedEntry "{path}: not a folder (a link)", "{path}: owned by user
  // …" and the like, else Other "{path}: {system's description}"; the error in `error` when given.
  static Expected<FolderHandle> open(const std::filesystem::path& root, const std::filesystem::path& below = {},
                                     IfMissing missing = IfMissing::Fail, std::error_code* error = nullptr);

  // The folder that holds `file`, a path below `root`, opened as open() opens root/below.
  static Expected<FolderHandle> open_holding(const std::filesystem::path& root, const std::filesystem::path& file,
                                             IfMissing missing = IfMissing::Fail, std::error_code* error = nullptr);

  // A folder the user chose, such as an archive's output folder: a link to it is followed.
  static Expected<FolderHandle> open_chosen(const std::filesystem::path& folder);

  int fd() const { return fd_.get(); }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path path_of(const std::string& name) const { return path_ / name; }

  // A new file for writing (O_CREAT|O_EXCL, mode 0600); a regular file of the name left from an
  // earlier attempt is removed first, a link or other entry there refused (not_regular_error).
  std::error_code create_file(const std::string& name, OwnedFd& out) const;
  // An existing regular file opened with `flags` (no link followed, not blocking on a pipe); with
  // IfMissing::Create, a missing one is made new (O_EXCL, mode 0600), and one that appears meanwhile is opened,
  // never removed as create_file would. Opened for writing, it must be the user's
  // own (not_own_reason) before anything is written or, with O_TRUNC, emptied. `opened` gets its
  // status when given.
  std::error_code open_file(const std::string& name, int flags, IfMissing missing, OwnedFd& out,
                            struct stat* opened = nullptr) const;
  // Gives the regular file `name` a copy of its own when it has more than one link (a snapshot made
  // by hard links shares it): the copy, with the same bytes and mode, is made beside it and renamed
  // over it, so that the other names keep the bytes as they were while this one is changed. Nothing
  // there, or one link, is left as it is; a file not the user's own (not_users_reason) is refused.
  std::error_code break_link(const std::string& name) const;
  // open_file for changing the file in place, its link broken first (break_link).
  std::error_code open_to_change(const std::string& name, int flags, IfMissing missing, OwnedFd& out) const;
  // Writes `bytes` into the regular file `name`, made when missing, emptied first unless Append;
  // a file of more than one link gets its own copy first (break_link).
  std::error_code write_file(const std::string& name, std::string_view bytes, WriteMode mode) const;
  // Renames `from` to `to` inside the folder; what lies at `to` must be a regular file or nothing.
  std::error_code rename(const std::string& from, const std::string& to) const;
  // Renames `from` of this folder to `to` of the folder `into` (this one or another) without
  // replacing what is there (rename_no_replace); a link at either name is moved or refused as it
  // is, never followed.
  std::error_code move(const std::string& from, const FolderHandle& into, const std::string& to) const;
  // Removes the entry itself (a link, never what it points at); false when nothing was removed.
  bool remove(const std::string& name) const;
  // Removes the entry with all it holds: each folder is opened from the one above it and emptied
  // before it goes, none followed; a link is removed itself, never what it points at. Nothing there
  // is no error. `entering`, when given, is called with each folder's path once it is seen as a
  // folder, before it is opened.
  using Entering = std::function<void(const std::filesystem::path&)>;
  std::error_code remove_all(const std::string& name, const Entering& entering = {}) const;
  // Writes `bytes` into the new file `part` and renames it to `name`, forced to the disk first when
  // Synced; on failure `part` is gone and `failed`, when given, gets the path the error concerns.
  std::error_code replace_file(const std::string& name, const std::string& part, std::string_view bytes,
                               Durability durability, std::filesystem::path* failed = nullptr) const;
  // As replace_file, with what `write` writes to the new file's descriptor in place of `bytes`.
  using Writing = std::function<std::error_code(int fd)>;
  std::error_code replace_file_written(const std::string& name, const std::string& part, const Writing& write,
                                       Durability durability, std::filesystem::path* failed = nullptr) const;
  // The whole regular file `name` (read_file_at, no link followed).
  std::error_code read_file(const std::string& name, std::string& out, struct stat* opened = nullptr,
                            ReadLimits limits = {}) const;
  // lstat() of an entry of the folder.
  bool status(const std::string& name, struct stat& st) const;

 private:
  FolderHandle(OwnedFd fd, std::filesystem::path path) : fd_(std::move(fd)), path_(std::move(path)) {}
  OwnedFd fd_;
  std::filesystem::path path_;
};

// Renames `from` below the open folder `from_dir` to `to` below `to_dir` (AT_FDCWD: the working
// folder) without replacing what is at `to` (file_exists, or directory_not_empty for a folder); a
// file system without that kind of rename (some FUSE drivers answer EINVAL) gets
// rename_over_reserved.
std::error_code rename_no_replace(int from_dir, const std::string& from, int to_dir, const std::string& to);

// The same without RENAME_NOREPLACE or links: `to` is first taken by an empty entry of the moved
// one's kind (a file made only where nothing stands, or a folder), which the rename then replaces;
// file_exists when something stands there. A rename that fails takes the empty entry away again;
// where the file system will not put a folder over even an empty one, which it then never does, a
// folder gets a plain rename.
std::error_code rename_over_reserved(int from_dir, const std::string& from, int to_dir, const std::string& to);

// An entry of a folder as its listing gives it: its name and its kind (DT_DIR, DT_REG, ...; DT_UNKNOWN
// where the file system does not say, so that only a stat can tell).
struct FolderEntry {
  std::string name;
  unsigned char kind;
};

// Adds the entries in the open folder `folder_fd` to `entries`, "." and ".." left out.
std::error_code folder_entries(int folder_fd, std::vector<FolderEntry>& entries);

// The failure of a file operation of `context` on `path`: UnexpectedEntry "{context}: {path}: not a
// regular file (a link)" for what is not a regular file, else Other "{context}: {path}: {system's
// description}".
Failure file_failure(std::string_view context, const std::filesystem::path& path, const std::error_code& error);

}  // namespace korvanta
