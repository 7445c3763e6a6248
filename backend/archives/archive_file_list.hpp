#pragma once
// The files of a source folder as an archive holds them: entry names relative to the folder with
// "/" between the parts, sorted by their UTF-8 bytes.
#include <sys/stat.h>

#include <filesystem>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/expected.hpp"
#include "common/folder_handle.hpp"

namespace korvanta {

// One listed file, valid while its list lives.
struct ArchiveFile {
  std::string_view entry_name;
  std::string_view relative;  // its path below the source as read, "/" between the parts
  std::string_view name;      // its name in its folder (the end of `relative`), a NUL after it
  int folder = -1;            // the folder the walk listed it in, held open by the list
};

// The listed files in little memory: their names in one buffer and a small record a file, and the
// descriptor of each folder a file was listed in.
class ArchiveFiles {
 public:
  explicit ArchiveFiles(std::filesystem::path source = {}) : source_(std::move(source)) {}

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  ArchiveFile operator[](std::size_t i) const;
  // The file's path for texts; it is read only through its folder's descriptor.
  std::filesystem::path path_of(const ArchiveFile& file) const { return source_ / file.relative; }

  class Iterator {
   public:
    Iterator(const ArchiveFiles& files, std::size_t at) : files_(&files), at_(at) {}
    ArchiveFile operator*() const { return (*files_)[at_]; }
    Iterator& operator++() { return ++at_, *this; }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const ArchiveFiles* files_;
    std::size_t at_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

  // Keeps the descriptor of a folder files are listed in; its number for add().
  std::uint32_t hold_folder(OwnedFd folder);
  // A file at `relative`, its name in its folder beginning at `name_from`.
  void add(std::string_view relative, std::size_t name_from, std::uint32_t folder);
  // Sorts by entry name, the bytes of the parts deciding between names made alike.
  void sort();

 private:
  struct Record {
    std::uint64_t at = 0;  // where `relative` begins in bytes_: its NUL, then the entry name if apart
    std::uint32_t relative_size = 0;
    std::uint32_t name_from = 0;
    std::uint32_t entry_size = 0;  // 0: the entry name is `relative`
    std::uint32_t folder = 0;
  };
  std::filesystem::path source_;
  std::string bytes_;
  std::vector<Record> records_;
  std::vector<OwnedFd> folders_;
};

struct ArchiveFileList {
  ArchiveFiles files;
  // Entry names of what is neither a regular file nor a folder (links, named pipes, sockets,
  // devices) and of files of another user, sorted like the files; no archive holds them.
  std::vector<std::string> skipped;
};

// Whether a listing takes the folder's own ".manifest.json" (an encrypted archive holds it).
enum class ManifestFile { LeftOut, Listed };

// Every file below the folder; names beginning with "." are left out, except the folder's own
// ".manifest.json" with ManifestFile::Listed. No link below the folder is followed: a link is
// left out as skipped, whatever it points at, and so is a file another user owns (a file of the
// user's own is listed whatever its links). Each
// listed file's folder stays open while the list holds the file.
Expected<ArchiveFileList> collect_archive_files(const std::filesystem::path& source, ManifestFile manifest);

// Opens a listed file for reading by its name in the folder the walk held open, never through a
// link: a folder of its path swapped for a link since the listing leads nowhere else, and what is
// now no regular file or another user's is refused (not_regular_error, other_owner_reason).
// `opened` gets its status when given.
std::error_code open_listed_file(const ArchiveFile& file, OwnedFd& out, struct stat* opened = nullptr);
// The status of a listed file in the folder the walk held open, a link not followed.
std::error_code listed_file_status(const ArchiveFile& file, struct stat& st);

// The entry name of a relative path: its parts as text joined with "/".
std::string archive_entry_name(const std::filesystem::path& relative);

}  // namespace korvanta
