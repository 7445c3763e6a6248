#include "archives/encrypted_archive.hpp"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "archives/age_archive_writer.hpp"
#include "archives/archive_lock.hpp"
#include "archives/archive_test_hooks.hpp"
#include "archives/recovery_code.hpp"
#include "archives/recovery_file.hpp"
#include "common/ascii.hpp"
#include "common/file_io.hpp"
#include "common/path_parts.hpp"

namespace korvanta {
namespace {

Expected<MadeArchive> archive_with_recovery(const std::filesystem::path& source, const std::filesystem::path& archive,
                                            const std::string& password, int level) {
  Expected<std::string> code = make_recovery_code();
  if (!code) return code.failure();
  Expected<std::filesystem::path> part = write_recovery_part(archive, *code, password);
  if (!part) return part.failure();
  Expected<SkippedEntries> written = write_age_archive(source, archive, password, level);
  if (!written) {
    ::unlink(part->c_str());
    return written.failure();
  }
  if (::rename(part->c_str(), recovery_file_path(archive).c_str()) != 0) {
    std::string detail = std::error_code(errno, std::generic_category()).message();
    ::unlink(part->c_str());
    return Failure(FailureKind::RecoveryNotWritten, detail);
  }
  return MadeArchive{*code, std::move(*written)};
}

}  // namespace

Expected<void> check_archive_output_path(const std::filesystem::path& path, std::string_view extension, bool overwrite) {
  if (!ascii_eq_ignore_case(file_extension(path), extension))
    return Failure(FailureKind::InvalidInput, "The archive file name must end in ." + std::string(extension));
  if (!overwrite && entry_exists(path)) return Failure(FailureKind::Exists, "");
  return {};
}

int archive_strength_level(const std::optional<std::string>& strength) {
  if (strength == "maximum") return 2;
  if (strength == "strong") return 1;
  return 0;
}

Expected<MadeArchive> make_encrypted_archive(const std::filesystem::path& source,
                                             const std::filesystem::path& archive, const std::string& password,
                                             int strength_level, bool recovery) {
  Expected<FileLock> lock = lock_archive_output(archive);
  if (!lock) return lock.failure();
  if (archive_test_hooks().body_started) archive_test_hooks().body_started(archive);
  if (recovery) return archive_with_recovery(source, archive, password, strength_level);
  const bool existed = entry_exists(archive);
  Expected<SkippedEntries> written = write_age_archive(source, archive, password, strength_level);
  if (!written) return written.failure();
  if (existed) ::unlink(recovery_file_path(archive).c_str());
  return MadeArchive{std::nullopt, std::move(*written)};
}

}  // namespace korvanta
