#include "archives/zip_archive.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include "archives/archive_file_list.hpp"
#include "archives/archive_test_hooks.hpp"
#include "archives/zip_pack.hpp"
#include "common/disk_space.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

Failure step_failure(const char* step, int error, const fs::path& disk_full_folder) {
  std::error_code ec(error, std::generic_category());
  if (is_disk_full(ec)) return disk_full_failure(disk_full_folder);
  return Failure(FailureKind::Other, std::string(step) + ": " + ec.message());
}

// The open ".part" file, closed when the run leaves it open.
struct PartFile {
  int fd = -1;
  ~PartFile() {
    if (fd >= 0) ::close(fd);
  }
};

Expected<void> write_and_move(PartFile& file, const std::vector<ArchiveFile>& files, const fs::path& part,
                              const fs::path& output, const fs::path& folder) {
  ZipWriter writer(file.fd);
  if (auto packed = pack_zip_entries(writer, files, folder); !packed) return packed;
  if (::fsync(file.fd) != 0) return step_failure("Write ZIP", errno, folder);
  if (::close(std::exchange(file.fd, -1)) != 0) return step_failure("Write ZIP", errno, folder);
  if (std::rename(part.c_str(), output.c_str()) != 0) return step_failure("Rename archive", errno, folder);
  return {};
}

}  // namespace

Expected<SkippedEntries> build_zip_archive(const fs::path& source, const fs::path& output) {
  auto files = collect_archive_files(source, true);
  if (!files) return files.failure();
  fs::path part = output;
  part += ".part";
  fs::path folder = output.parent_path().empty() ? fs::path(".") : output.parent_path();
  PartFile file;
  file.fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file.fd < 0) return step_failure("Create archive file", errno, folder);
  if (auto written = write_and_move(file, files->files, part, output, folder); !written) {
    ::unlink(part.c_str());
    return written.failure();
  }
  return skipped_entries_of(files->skipped);
}

Expected<SkippedEntries> make_zip_archive(ArchiveBusySet& busy, const fs::path& source, const fs::path& output) {
  std::optional<ArchiveBusySet::Claim> claim = busy.claim(output);
  if (!claim) return Failure(FailureKind::Busy, "");
  if (archive_test_hooks().body_started) archive_test_hooks().body_started(output);
  return build_zip_archive(source, output);
}

}  // namespace korvanta
