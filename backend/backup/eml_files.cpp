/*
 * Saves a message in two steps, so that its final name never stands for a half-written file.
 * write_eml_part writes and closes a temporary file and returns a PendingEml that owns it;
 * finish() then makes the bytes durable and renames it. A PendingEml dropped before that deletes
 * its temporary file.
 */
#include "backup/eml_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "backup/message_files.hpp"
#include "common/file_io.hpp"
#include "common/regular_file.hpp"
#include "common/owned_fd.hpp"

namespace korvanta::backup {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

}  // namespace

std::string eml_file_name(std::uint64_t uid) { return std::to_string(uid) + ".eml"; }

Expected<std::shared_ptr<const FolderHandle>> open_eml_dir(const std::filesystem::path& backup_root,
                                                           const DirPath& folder_dir) {
  std::error_code ec;
  auto dir = FolderHandle::open(backup_root, to_path(folder_dir), IfMissing::Create, &ec);
  if (!dir) return io_failure("Failed to create folder directory", backup_root, ec, dir.failure());
  return std::make_shared<const FolderHandle>(std::move(dir.value()));
}

Expected<PendingEml> write_eml_part(std::shared_ptr<const FolderHandle> dir, const std::filesystem::path& backup_root,
                                    std::uint64_t uid, std::string_view bytes) {
  std::string part = "." + eml_file_name(uid) + ".part";
  OwnedFd fd;
  // No PendingEml exists yet, so an entry already in the way is left alone and not deleted.
  if (std::error_code open_error = dir->create_file(part, fd))
    return io_failure("Failed to write EML file", backup_root, dir->path_of(part), open_error);
  std::error_code write_error = write_all(fd.get(), bytes);
  // The file is closed even after a failed write, and the first of the two errors is the one kept.
  if (std::error_code closed = fd.close(); !write_error) write_error = closed;
  // Built before the error is looked at, so that its destructor removes the partial file on the
  // failing return.
  PendingEml pending(std::move(dir), part, eml_file_name(uid));
  if (write_error) return io_failure("Failed to write EML file", backup_root, write_error);
  return pending;
}

// The source's part_ is emptied explicitly, or its destructor would delete the file that the new
// object now owns.
PendingEml::PendingEml(PendingEml&& other) noexcept
    : dir_(std::move(other.dir_)), part_(std::exchange(other.part_, {})), final_(std::move(other.final_)) {}

PendingEml::~PendingEml() { discard(); }

void PendingEml::discard() {
  if (part_.empty()) return;
  dir_->remove(std::exchange(part_, {}));
}

Expected<void> PendingEml::finish(const std::filesystem::path& backup_root, bool already_synced) {
  std::error_code ec;
  if (!already_synced) {
    OwnedFd file;
    // Without a sync of the volume the file is forced to the disk by itself, and before the
    // rename: the other order could leave the final name on missing bytes after a crash.
    ec = dir_->open_file(part_, O_RDONLY, IfMissing::Fail, file);
    if (!ec && ::fsync(file.get()) != 0) ec = last_error();
  }
  if (!ec) ec = dir_->rename(part_, final_);
  if (!ec) {
    part_.clear();
    return {};
  }
  // Taken before discard() empties part_. An unexpected entry is blamed on the final name, other
  // errors on the temporary one.
  std::filesystem::path shown = dir_->path_of(is_unexpected_file(ec) ? final_ : part_);
  discard();
  return io_failure("Failed to write EML file", backup_root, shown, ec);
}

}  // namespace korvanta::backup
