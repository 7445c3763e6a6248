#include "archives/age_archive_writer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "archives/archive_file_list.hpp"
#include "archives/archive_test_hooks.hpp"
#include "archives/formats/age_file.hpp"
#include "archives/formats/gzip_stream.hpp"
#include "archives/formats/tar_writer.hpp"
#include "common/disk_space.hpp"
#include "common/folder_handle.hpp"
#include "common/regular_file.hpp"

namespace korvanta {
namespace {

std::int64_t mtime_seconds(const struct stat& st) { return static_cast<std::int64_t>(st.st_mtim.tv_sec); }

// Copies exactly `size` bytes of the open file; a file that ends earlier or goes on after them fails.
Expected<void> copy_exactly(int fd, std::uint64_t size, TarWriter& tar) {
  std::vector<char> buffer(64 * 1024);
  std::uint64_t left = size;
  while (left > 0) {
    ssize_t n = ::read(fd, buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size())));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return file_failure(errno);
    if (n == 0) return Failure(FailureKind::Other, "the file became shorter while it was copied");
    if (Expected<void> w = tar.write_data({buffer.data(), static_cast<std::size_t>(n)}); !w) return w;
    left -= static_cast<std::uint64_t>(n);
  }
  char extra;
  ssize_t more;
  do more = ::read(fd, &extra, 1);
  while (more < 0 && errno == EINTR);
  if (more < 0) return file_failure(errno);
  if (more > 0) return Failure(FailureKind::Other, "the file grew while it was copied");
  return {};
}

Expected<void> add_file(const ArchiveFiles& files, const ArchiveFile& file, TarWriter& tar) {
  OwnedFd in;
  struct stat st {};
  if (std::error_code ec = open_listed_file(file, in, &st)) return Failure(FailureKind::Other, ec.message());
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  if (Expected<void> h = tar.begin_file(file.entry_name, size, mtime_seconds(st)); !h) return h;
  if (archive_test_hooks().before_copy) archive_test_hooks().before_copy(files.path_of(file));
  if (Expected<void> copied = copy_exactly(in.get(), size, tar); !copied) return copied;
  return tar.end_file(size);
}

class ArchiveAttempt {
 public:
  explicit ArchiveAttempt(const std::filesystem::path& archive)
      : archive_(archive), name_(archive.filename()), part_(name_ + ".part") {}
  ~ArchiveAttempt() {
    (void)file_.close();
    if (created_ && !done_) dir_->remove(part_);
  }

  // The failure of a step, or the full disk of the archive's folder.
  Failure step(const std::string& what, const Failure& failure) const {
    if (failure.kind == FailureKind::DiskFull) return disk_full_failure(folder_of(archive_), failure.text);
    return Failure(FailureKind::Other, what + failure_text(failure));
  }

  Expected<void> run(const ArchiveFiles& files, std::shared_ptr<AgeRecipient> recipient) {
    // Made new in the chosen folder: a link or other entry in the place of either file is refused.
    auto dir = FolderHandle::open_chosen(folder_of(archive_));
    if (!dir) return Failure(dir.failure().kind, "Create archive file: " + dir.failure().text);
    dir_.emplace(std::move(dir.value()));
    if (std::error_code ec = dir_->create_file(part_, file_)) return made_failure(part_, ec, "Create archive file");
    created_ = true;
    BufferedFileSink sink(file_.get());
    AgeWriter age(sink, std::move(recipient));
    if (Expected<void> w = age.begin(); !w) return step("Write archive: ", w.failure());
    GzipWriter gzip(age);
    TarWriter tar(gzip);
    for (const ArchiveFile& file : files)
      if (Expected<void> added = add_file(files, file, tar); !added)
        return step("Add " + std::string(file.entry_name) + ": ", added.failure());
    if (Expected<void> r = tar.finish(); !r) return step("Finish tar: ", r.failure());
    if (Expected<void> r = gzip.finish(); !r) return step("Finish compression: ", r.failure());
    if (Expected<void> r = age.finish(); !r) return step("Finish encryption: ", r.failure());
    if (Expected<void> r = sink.flush(); !r) return step("Write archive: ", r.failure());
    if (::fsync(file_.get()) != 0) return step("Write archive: ", file_failure(errno));
    if (std::error_code ec = file_.close()) return step("Write archive: ", file_failure(ec.value()));
    if (std::error_code ec = dir_->rename(part_, name_)) return made_failure(name_, ec, "Rename archive");
    done_ = true;
    return {};
  }

 private:
  Failure made_failure(const std::string& name, const std::error_code& ec, const char* what) const {
    if (is_unexpected_file(ec)) return korvanta::file_failure(what, dir_->path_of(name), ec);
    return step(std::string(what) + ": ", file_failure(ec.value()));
  }

  std::filesystem::path archive_;
  std::string name_, part_;
  std::optional<FolderHandle> dir_;
  OwnedFd file_;
  bool created_ = false;
  bool done_ = false;
};

}  // namespace

std::filesystem::path folder_of(const std::filesystem::path& file) {
  std::filesystem::path parent = file.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

ArchiveTestHooks& archive_test_hooks() {
  static ArchiveTestHooks hooks;
  return hooks;
}

Expected<SkippedEntries> write_age_archive(const std::filesystem::path& source, const std::filesystem::path& archive,
                                           std::string_view password, int strength_level) {
  // The key first: scrypt's memory (256 MB at the base work factor) is given back before the file
  // list grows, so that the two never add up.
  Expected<std::shared_ptr<AgeRecipient>> recipient =
      make_scrypt_recipient(password, kArchiveBaseWorkFactor + strength_level);
  if (!recipient) return Failure(FailureKind::Other, "Encryption setup: " + recipient.error());
  Expected<ArchiveFileList> files = collect_archive_files(source, ManifestFile::Listed);
  if (!files) return files.failure();
  ArchiveAttempt attempt(archive);
  if (Expected<void> written = attempt.run(files->files, *recipient); !written) return written.failure();
  return skipped_entries_of(files->skipped);
}

}  // namespace korvanta
