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

std::filesystem::path eml_path(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                               std::string_view imap_name, std::uint64_t uid) {
  return folder_path(backup_root, dirs, imap_name) / (std::to_string(uid) + ".eml");
}

Expected<PendingEml> write_eml_part(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                    std::string_view imap_name, std::uint64_t uid, std::string_view bytes) {
  std::filesystem::path dir = folder_path(backup_root, dirs, imap_name);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return io_failure("Failed to create folder directory", backup_root, ec);
  std::filesystem::path part = dir / ("." + std::to_string(uid) + ".eml.part");
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return io_failure("Failed to write EML file", backup_root, last_error());
  PendingEml pending(part, dir / (std::to_string(uid) + ".eml"), fd);
  if (std::error_code write_error = write_all(fd, bytes))
    return io_failure("Failed to write EML file", backup_root, write_error);
  return pending;
}

PendingEml::PendingEml(PendingEml&& other) noexcept
    : part_(std::move(other.part_)), final_(std::move(other.final_)), fd_(other.fd_) {
  other.fd_ = -1;
}

PendingEml::~PendingEml() { discard(); }

void PendingEml::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  std::error_code ignored;
  std::filesystem::remove(part_, ignored);
}

Expected<void> PendingEml::finish(const std::filesystem::path& backup_root, bool already_synced) {
  std::error_code ec;
  if (!already_synced && ::fsync(fd_) != 0) ec = last_error();
  if (!ec && ::close(std::exchange(fd_, -1)) != 0) ec = last_error();
  if (!ec) std::filesystem::rename(part_, final_, ec);
  if (!ec) return {};
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  std::error_code ignored;
  std::filesystem::remove(part_, ignored);
  return io_failure("Failed to write EML file", backup_root, ec);
}

bool sync_volume_of(int fd) { return ::syncfs(fd) == 0; }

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
