#include "common/disk_space.hpp"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>

#include <array>

#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {

std::optional<std::uint64_t> available_space(const std::filesystem::path& path) {
  std::filesystem::path probe = path.empty() ? std::filesystem::path(".") : path;
  struct stat st {};
  while (::stat(probe.c_str(), &st) != 0) {
    if (!probe.has_relative_path() || probe == probe.parent_path()) return std::nullopt;
    probe = probe.parent_path();
    if (probe.empty()) probe = ".";
  }
  struct statvfs vfs {};
  if (::statvfs(probe.c_str(), &vfs) != 0) return std::nullopt;
  std::uint64_t free = static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
  if (free == 0) return std::nullopt;
  return free;
}

Failure disk_full_failure(const std::filesystem::path& path, std::string detail) {
  Failure failure(FailureKind::DiskFull, std::move(detail));
  failure.path = path;
  failure.free_bytes = available_space(path);
  return failure;
}

Failure write_failed_failure(const std::filesystem::path& path, std::string detail) {
  Failure failure(FailureKind::WriteFailed, std::move(detail));
  failure.path = path;
  return failure;
}

bool is_disk_full(const std::error_code& error) {
  if (error.category() != std::generic_category() && error.category() != std::system_category()) return false;
  return error.value() == ENOSPC || error.value() == EDQUOT;
}

Failure write_error_code(const std::filesystem::path& path, const std::error_code& error) {
  return is_disk_full(error) ? disk_full_failure(path, error.message()) : Failure(FailureKind::WriteFailed);
}

bool is_mail_file_name(std::string_view file_name) {
  std::string name = full_lowercase(file_name);
  if (name == ".backup_info") return true;
  static constexpr std::array<std::string_view, 5> endings{".eml", ".mbox", ".json", ".txt", ".uidvalidity"};
  for (std::string_view ending : endings)
    if (name.ends_with(ending)) return true;
  return false;
}

std::string path_text(const std::filesystem::path& path) { return utf8_lossy(path.native()); }

}  // namespace korvanta
