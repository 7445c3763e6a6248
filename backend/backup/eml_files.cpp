#include "backup/eml_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "backup/message_files.hpp"
#include "common/file_io.hpp"

namespace korvanta::backup {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

}  // namespace

std::string eml_file_name(std::uint64_t uid) { return std::to_string(uid) + ".eml"; }

std::filesystem::path eml_path(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                               std::string_view imap_name, std::uint64_t uid) {
  return folder_path(backup_root, dirs, imap_name) / eml_file_name(uid);
}

Expected<PendingEml> write_eml_part(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                    std::string_view imap_name, std::uint64_t uid, std::string_view bytes) {
  std::filesystem::path dir = folder_path(backup_root, dirs, imap_name);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return io_failure("Failed to create folder directory", backup_root, ec);
  std::filesystem::path part = dir / ("." + eml_file_name(uid) + ".part");
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return io_failure("Failed to write EML file", backup_root, last_error());
  PendingEml pending(part, dir / eml_file_name(uid));
  std::error_code write_error = write_all(fd, bytes);
  if (!write_error) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // the disk may start on it now
  if (::close(fd) != 0 && !write_error) write_error = last_error();
  if (write_error) return io_failure("Failed to write EML file", backup_root, write_error);
  return pending;
}

PendingEml::PendingEml(PendingEml&& other) noexcept
    : part_(std::exchange(other.part_, {})), final_(std::move(other.final_)) {}

PendingEml::~PendingEml() { discard(); }

void PendingEml::discard() {
  if (part_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(std::exchange(part_, {}), ignored);
}

// Forces one file to the disk through a descriptor of its own.
std::error_code sync_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return last_error();
  std::error_code ec;
  if (::fsync(fd) != 0) ec = last_error();
  ::close(fd);
  return ec;
}

Expected<void> PendingEml::finish(const std::filesystem::path& backup_root, bool already_synced) {
  std::error_code ec;
  if (!already_synced) ec = sync_file(part_);
  if (!ec) std::filesystem::rename(part_, final_, ec);
  if (!ec) {
    part_.clear();
    return {};
  }
  discard();
  return io_failure("Failed to write EML file", backup_root, ec);
}

bool sync_volume_of(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::syncfs(fd) == 0;
  ::close(fd);
  return synced;
}

Expected<void> write_eml_file(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                              std::string_view imap_name, std::uint64_t uid, std::string_view bytes) {
  auto pending = write_eml_part(backup_root, dirs, imap_name, uid, bytes);
  if (!pending) return pending.failure();
  return pending->finish(backup_root, false);
}

bool eml_already_saved(const std::filesystem::path& backup_root, const FolderDirs& dirs, std::string_view imap_name,
                       std::uint64_t uid) {
  struct stat st {};
  if (::stat(eml_path(backup_root, dirs, imap_name, uid).c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && st.st_size >= 1;
}

}  // namespace korvanta::backup
