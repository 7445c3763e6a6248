#pragma once
// The files of a source folder as an archive holds them: entry names relative to the folder with
// "/" between the parts, sorted by their UTF-8 bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "common/expected.hpp"

namespace korvanta {

struct ArchiveFile {
  std::string entry_name;
  std::filesystem::path path;
};

struct ArchiveFileList {
  std::vector<ArchiveFile> files;
  // Entry names of what is neither a regular file nor a folder (links, named pipes, sockets,
  // devices) and of files with more than one link, sorted like the files; no archive holds them.
  std::vector<std::string> skipped;
};

// Every file below the folder; names beginning with "." are left out, except the folder's own
// ".manifest.json" when `keep_manifest` is set. No link below the folder is followed: a link is
// left out as skipped, whatever it points at, and so is a file with a second (hard) link.
Expected<ArchiveFileList> collect_archive_files(const std::filesystem::path& source, bool keep_manifest);

// The entry name of a relative path: its parts as text joined with "/".
std::string archive_entry_name(const std::filesystem::path& relative);

}  // namespace korvanta
