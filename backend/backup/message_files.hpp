#pragma once
// The message files of a backup folder: one "<uid>.eml" per message in its folder's directory, or
// one MBOX file per folder beside the folder's directory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "backup/folder_names.hpp"
#include "common/expected.hpp"

namespace korvanta::backup {

// Where one appended MBOX record lies and what it holds, so the copy can be checked later.
struct MboxAppendInfo {
  std::filesystem::path mbox_path;
  std::string record_sha256;                // of the whole record as written
  std::vector<std::uint64_t> quote_offsets;  // each inserted ">", counted from the body's first byte
  std::string message_sha256;               // of the message as fetched
  std::uint64_t record_offset = 0;
  std::uint64_t record_len = 0;
  std::uint64_t from_line_len = 0;  // separator line with its LF
  std::uint64_t body_len = 0;       // the quoted body, without the end piece
};

// The folder's directory inside the backup folder with ".mbox" added to its last component.
std::filesystem::path mbox_path_for_folder(const FolderDirs& dirs, const std::filesystem::path& backup_root,
                                           std::string_view imap_name);

// "<sender> <date>" for the separator line: the placeholder for an empty sender, the local time
// in the asctime form for an empty date, control characters made spaces.
std::string mbox_from_line(std::string_view sender, std::string_view date);

// The message with ">" before every body line that begins with "From ", and where they went.
struct QuotedBody {
  std::string body;
  std::vector<std::uint64_t> quote_offsets;
};
QuotedBody quote_mbox_body(std::string_view message);

// Writes "<uid>.eml" through ".<uid>.eml.part", forced to the disk before the rename. A failure
// leaves no temporary file; it comes from io_failure.
Expected<void> write_eml_file(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                              std::string_view imap_name, std::uint64_t uid, std::string_view bytes);

// An EML file written under its temporary name and still open, waiting to be forced to the disk
// and given its final name. Dropping it unfinished deletes the temporary file.
class PendingEml {
 public:
  PendingEml(std::filesystem::path part, std::filesystem::path final_path, int fd)
      : part_(std::move(part)), final_(std::move(final_path)), fd_(fd) {}
  PendingEml(PendingEml&& other) noexcept;
  PendingEml& operator=(PendingEml&&) = delete;
  PendingEml(const PendingEml&) = delete;
  ~PendingEml();
  int fd() const { return fd_; }
  // Forces the file to the disk unless `already_synced` (a sync of its whole volume after the
  // write), closes it and renames it to "<uid>.eml". On failure the temporary file is gone.
  Expected<void> finish(const std::filesystem::path& backup_root, bool already_synced);

 private:
  void discard();
  std::filesystem::path part_, final_;
  int fd_;
};

// The first half of write_eml_file: the folder directory and the whole temporary file.
Expected<PendingEml> write_eml_part(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                    std::string_view imap_name, std::uint64_t uid, std::string_view bytes);

// Forces every written file of the volume that holds `fd` to the disk; false when that failed.
bool sync_volume_of(int fd);

// The path of "<uid>.eml" of a folder.
std::filesystem::path eml_path(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                               std::string_view imap_name, std::uint64_t uid);

// True when "<uid>.eml" is a regular file of at least one byte (links followed).
bool eml_already_saved(const std::filesystem::path& backup_root, const FolderDirs& dirs, std::string_view imap_name,
                       std::uint64_t uid);

// Appends one record (separator line, quoted body, end piece) in a single write, forced to the
// disk; a failed write is cut off again.
Expected<MboxAppendInfo> append_to_mbox(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                        std::string_view imap_name, std::string_view from_text,
                                        std::string_view bytes);

// DiskFull for the backup folder when the error means a full disk, else
// "{context}: {system's description}".
Failure io_failure(std::string_view context, const std::filesystem::path& backup_root, const std::error_code& error);

}  // namespace korvanta::backup
