#pragma once
// The files of a source folder as an archive holds them: entry names relative to the folder with
// "/" between the parts, sorted by their UTF-8 bytes.
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "common/expected.hpp"
#include "common/folder_handle.hpp"

namespace korvanta {

struct ArchiveFile {
  std::string entry_name;
  std::filesystem::path path;  // for texts: the file is read only through `folder`
  std::shared_ptr<const OwnedFd> folder;  // the folder the walk listed it in, held open since
  std::string name;                       // its name in that folder
};

struct ArchiveFileList {
  std::vector<ArchiveFile> files;
  // Entry names of what is neither a regular file nor a folder (links, named pipes, sockets,
  // devices) and of files of another user, sorted like the files; no archive holds them.
  std::vector<std::string> skipped;
};

// Every file below the folder; names beginning with "." are left out, except the folder's own
// ".manifest.json" when `keep_manifest` is set. No link below the folder is followed: a link is
// left out as skipped, whatever it points at, and so is a file another user owns (a file of the
// user's own is listed whatever its links). Each
// listed file's folder stays open while the list holds the file.
Expected<ArchiveFileList> collect_archive_files(const std::filesystem::path& source, bool keep_manifest);

// Opens a listed file for reading by its name in the folder the walk held open, never through a
// link: a folder of its path swapped for a link since the listing leads nowhere else, and what is
// now no regular file or another user's is refused (not_regular_error, other_owner_error).
// `opened` gets its status when given.
std::error_code open_listed_file(const ArchiveFile& file, OwnedFd& out, struct stat* opened = nullptr);
// The status of a listed file in the folder the walk held open, a link not followed.
std::error_code listed_file_status(const ArchiveFile& file, struct stat& st);

// The entry name of a relative path: its parts as text joined with "/".
std::string archive_entry_name(const std::filesystem::path& relative);

}  // namespace korvanta
