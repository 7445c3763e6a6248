#pragma once
// The EML files of a backup folder: one "<uid>.eml" per message in its folder's directory.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backup/folder_names.hpp"
#include "common/expected.hpp"
#include "common/folder_handle.hpp"

namespace korvanta::backup {

// An EML file written whole and closed under its temporary name, waiting to be forced to the disk
// and given its final name. Dropping it unfinished deletes the temporary file.
class PendingEml {
 public:
  PendingEml(std::shared_ptr<const FolderHandle> dir, std::string part, std::string final_name)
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
  std::shared_ptr<const FolderHandle> dir_;
  std::string part_, final_;  // part_ empty once finished or moved from
};

// The folder's directory `dir` (folder_dir_for), reached from the backup folder without following a
// link and made when missing, held for the EML files written into it. A failure comes from
// io_failure.
Expected<std::shared_ptr<const FolderHandle>> open_eml_dir(const std::filesystem::path& backup_root,
                                                           const DirPath& dir);

// Writes "<uid>.eml" through ".<uid>.eml.part" (forced to the disk and renamed by its finish) in the
// folder's directory `dir` (open_eml_dir): the temporary file is made new and a link or other
// entry in the place of either file is refused (UnexpectedEntry naming it). A failure leaves no
// temporary file; it comes from io_failure.
Expected<PendingEml> write_eml_part(std::shared_ptr<const FolderHandle> dir, const std::filesystem::path& backup_root,
                                    std::uint64_t uid, std::string_view bytes);

// "<uid>.eml".
std::string eml_file_name(std::uint64_t uid);

}  // namespace korvanta::backup
