#include "archives/formats/age_archive_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "archives/formats/gzip_stream.hpp"
#include "common/failure_text.hpp"
#include "common/file_times.hpp"
#include "common/regular_file.hpp"
#include "common/rfc3339.hpp"

namespace korvanta {
namespace {

class OpenArchive : public AgeArchive {
 public:
  OpenArchive(OwnedFd fd, ByteCounter counter) : file_(std::move(fd), std::move(counter)) {}
  TarReader& tar() override { return *tar_; }

  void start(const Key32& payload_key) {
    payload_ = std::make_unique<AgeStreamReader>(file_, payload_key);
    gzip_ = std::make_unique<GunzipReader>(*payload_);
    tar_ = std::make_unique<TarReader>(*gzip_);
  }

  // Reads both layers to their ends: the gzip member's trailer, then the payload's last chunk.
  Expected<void> drain() {
    for (ByteSource* layer : {static_cast<ByteSource*>(gzip_.get()), static_cast<ByteSource*>(payload_.get())}) {
      char scratch[8192];
      while (true) {
        Expected<std::size_t> n = layer->read(scratch, sizeof scratch);
        if (!n) return n.failure();
        if (*n == 0) break;
      }
    }
    return {};
  }

  BufferedFileSource file_;

 private:
  std::unique_ptr<AgeStreamReader> payload_;
  std::unique_ptr<GunzipReader> gzip_;
  std::unique_ptr<TarReader> tar_;
};

}  // namespace

Failure archive_open_failure(const AgeOpenFailure& failure) {
  if (failure.fault == AgeOpenFault::HeaderIncomplete || failure.fault == AgeOpenFault::HeaderInvalid)
    return Failure(FailureKind::NotAnArchive, failure.text);
  return Failure(FailureKind::WrongPassword, failure.text);
}

Expected<std::unique_ptr<AgeArchive>> open_age_archive(const std::filesystem::path& path, std::string_view password,
                                                       ByteCounter counter) {
  Expected<OwnedFd> fd = open_regular_file(path);
  if (!fd) return Failure(FailureKind::Other, "Open vault: " + fd.error());
  auto archive = std::make_unique<OpenArchive>(std::move(*fd), std::move(counter));
  std::string passphrase(password);
  AgeUnlock unlocked = unlock_age_with_passphrase(archive->file_, passphrase, kArchiveMaxWorkFactor);
  wipe(passphrase);
  if (auto* f = std::get_if<AgeOpenFailure>(&unlocked)) return archive_open_failure(*f);
  archive->start(std::get<Key32>(unlocked));
  return std::unique_ptr<AgeArchive>(std::move(archive));
}

Expected<void> finish_age_stream(std::unique_ptr<AgeArchive> archive) {
  Expected<void> drained = static_cast<OpenArchive&>(*archive).drain();
  archive.reset();
  if (!drained) return as_kind(FailureKind::ArchiveDamaged, drained.failure());
  return {};
}

void close_age_archive(std::unique_ptr<AgeArchive> archive) { archive.reset(); }

Expected<bool> is_age_file(const std::filesystem::path& path) {
  Expected<OwnedFd> fd = open_regular_file(path);
  if (!fd) return Failure(FailureKind::Other, "Open vault: " + fd.error());
  BufferedFileSource file(std::move(*fd), nullptr);
  std::string first(kAgeVersionLine.size(), '\0');
  Expected<std::size_t> n = read_up_to(file, first.data(), first.size());
  return n && *n == first.size() && first == kAgeVersionLine;
}

VaultHeader age_vault_info(const std::filesystem::path& path) {
  VaultHeader info;
  info.version = 2;
  info.algorithm = std::string(kAgeVersionLine) + " (ChaCha20-Poly1305)";
  info.kdf = "scrypt";
  info.content_type = "tar.gz";
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    info.created = rfc3339_utc(std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(nanoseconds_of(st.st_mtim))));
  }
  return info;
}

}  // namespace korvanta
