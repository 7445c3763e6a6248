#include "archives/zip_archive.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include "archives/archive_file_list.hpp"
#include "archives/archive_lock.hpp"
#include "archives/archive_test_hooks.hpp"
#include "archives/zip_pack.hpp"
#include "common/disk_space.hpp"
#include "common/folder_handle.hpp"
#include "common/regular_file.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

Failure step_failure(const char* step, int error, const fs::path& disk_full_folder) {
  std::error_code ec(error, std::generic_category());
  if (is_disk_full(ec)) return disk_full_failure(disk_full_folder);
  return Failure(FailureKind::Other, std::string(step) + ": " + ec.message());
}

Expected<void> write_and_move(OwnedFd& file, const ArchiveFiles& files, const FolderHandle& dir,
                              const std::string& part, const std::string& name, const fs::path& folder) {
  ZipWriter writer(file.get());
  if (auto packed = pack_zip_entries(writer, files, folder); !packed) return packed;
  if (::fsync(file.get()) != 0) return step_failure("Write ZIP", errno, folder);
  if (std::error_code ec = file.close()) return step_failure("Write ZIP", ec.value(), folder);
  if (std::error_code ec = dir.rename(part, name)) return file_failure("Rename archive", dir.path_of(name), ec);
  return {};
}

}  // namespace

Expected<SkippedEntries> build_zip_archive(const fs::path& source, const fs::path& output) {
  auto files = collect_archive_files(source, ManifestFile::Listed);
  if (!files) return files.failure();
  std::string name = output.filename(), part = name + ".part";
  fs::path folder = output.parent_path().empty() ? fs::path(".") : output.parent_path();
  auto dir = FolderHandle::open_chosen(folder);
  if (!dir) return Failure(dir.failure().kind, "Create archive file: " + dir.failure().text);
  OwnedFd file;
  if (std::error_code ec = dir->create_file(part, file)) {
    if (is_unexpected_file(ec)) return file_failure("Create archive file", dir->path_of(part), ec);
    return step_failure("Create archive file", ec.value(), folder);
  }
  if (auto written = write_and_move(file, files->files, *dir, part, name, folder); !written) {
    dir->remove(part);
    return written.failure();
  }
  return skipped_entries_of(files->skipped);
}

Expected<SkippedEntries> make_zip_archive(const fs::path& source, const fs::path& output) {
  Expected<FileLock> lock = lock_archive_output(output);
  if (!lock) return lock.failure();
  if (archive_test_hooks().body_started) archive_test_hooks().body_started(output);
  return build_zip_archive(source, output);
}

}  // namespace korvanta
