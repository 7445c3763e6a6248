#pragma once
// The EML files of a backup folder: one "<uid>.eml" per message in its folder's directory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "backup/folder_names.hpp"
#include "common/expected.hpp"
#include "common/folder_handle.hpp"

namespace korvanta::backup {

// Writes "<uid>.eml" through ".<uid>.eml.part", forced to the disk before the rename; the folder's
// directory is reached from the backup folder without following a link, the temporary file is
// made new and a link or other entry in the place of either file is refused (UnexpectedEntry
// naming it). A failure leaves no temporary file; it comes from io_failure.
Expected<void> write_eml_file(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                              std::string_view imap_name, std::uint64_t uid, std::string_view bytes);

// An EML file written whole and closed under its temporary name, waiting to be forced to the disk
// and given its final name. Dropping it unfinished deletes the temporary file.
class PendingEml {
 public:
  PendingEml(FolderHandle dir, std::string part, std::string final_name)
      : dir_(std::move(dir)), part_(std::move(part)), final_(std::move(final_name)) {}
  PendingEml(PendingEml&& other) noexcept;
  PendingEml& operator=(PendingEml&&) = delete;
  PendingEml(const PendingEml&) = delete;
  ~PendingEml();
  // Forces the file to the disk unless `already_synced` (a sync of its whole volume after the
  // write) and renames it to "<uid>.eml". On failure the temporary file is gone.
  Expected<void> finish(const std::filesystem::path& backup_root, bool already_synced);

 private:
  void discard();
  FolderHandle dir_;
  std::string part_, final_;  // part_ empty once finished or moved from
};

// The first half of write_eml_file: the folder directory and the whole temporary file.
// `dir` is the folder's directory (folder_dir_for).
Expected<PendingEml> write_eml_part(const std::filesystem::path& backup_root, const DirPath& dir, std::uint64_t uid,
                                    std::string_view bytes);

// Forces every written file of the volume that holds the directory to the disk; false when that
// failed.
bool sync_volume_of(const std::filesystem::path& dir);

// "<uid>.eml".
std::string eml_file_name(std::uint64_t uid);

// The path of "<uid>.eml" of a folder.
std::filesystem::path eml_path(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                               std::string_view imap_name, std::uint64_t uid);

// True when "<uid>.eml" is a regular file of at least one byte (a link is not followed).
bool eml_already_saved(const std::filesystem::path& backup_root, const FolderDirs& dirs, std::string_view imap_name,
                       std::uint64_t uid);

}  // namespace korvanta::backup
