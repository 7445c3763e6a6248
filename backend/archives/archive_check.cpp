#include "archives/archive_check.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <system_error>
#include <unordered_map>

#include "archives/archive_extract.hpp"
#include "archives/archive_file_list.hpp"
#include "archives/formats/age_archive_reader.hpp"
#include "archives/formats/memory_zip.hpp"
#include "archives/formats/own_vault.hpp"
#include "common/sha256.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHashBuffer = 262144;
constexpr std::size_t kKeptNames = 20;

using DigestMap = std::unordered_map<std::string, std::string>;
using Read = std::function<Expected<std::size_t>(char*, std::size_t)>;

Expected<std::string> digest_of(const Read& read) {
  Sha256 hash;
  std::vector<char> buffer(kHashBuffer);
  for (;;) {
    auto n = read(buffer.data(), buffer.size());
    if (!n) return n.failure();
    if (*n == 0) return hash.hex_digest();
    hash.update(std::string_view(buffer.data(), *n));
  }
}

Expected<DigestMap> age_digests(const fs::path& archive, std::string_view password) {
  auto opened = open_age_archive(archive, password, new_byte_counter());
  if (!opened) return opened.failure();
  std::unique_ptr<AgeArchive> reader = std::move(*opened);
  DigestMap digests;
  for (;;) {
    auto next = reader->tar().next();
    if (!next) return as_kind(FailureKind::ArchiveDamaged, next.failure());
    if (!*next) break;
    if (!(*next)->is_regular_file()) continue;
    auto digest = digest_of([&](char* out, std::size_t size) { return reader->tar().read(out, size); });
    if (!digest) return as_kind(FailureKind::ArchiveDamaged, digest.failure());
    digests[archive_entry_name((*next)->name)] = std::move(*digest);
  }
  if (auto finished = finish_age_stream(std::move(reader)); !finished) return finished.failure();
  return digests;
}

Expected<DigestMap> own_vault_digests(const fs::path& archive, std::string_view password) {
  auto vault = open_own_vault(archive, password);
  if (!vault) return vault.failure();
  auto zip = open_zip_in_memory(vault->payload);
  if (!zip) return zip.failure();
  DigestMap digests;
  zip_int64_t entries = zip_get_num_entries(zip->get(), 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    auto index = static_cast<zip_uint64_t>(i);
    auto file = open_zip_entry(zip->get(), index);
    if (!file) return file.failure();
    std::string_view raw = stored_zip_name(zip->get(), index);
    if (is_zip_folder_name(raw)) continue;
    auto digest = digest_of([&](char* out, std::size_t size) { return read_zip_entry(file->get(), out, size); });
    if (!digest) return as_kind(FailureKind::ArchiveDamaged, digest.failure());
    digests[sanitized_zip_name(raw)] = std::move(*digest);
  }
  return digests;
}

Expected<std::string> file_digest(const ArchiveFile& file) {
  OwnedFd opened;
  if (std::error_code ec = open_listed_file(file, opened))
    return Failure(FailureKind::Other, "Read file: " + std::string(file.entry_name) + ": " + ec.message());
  const int fd = opened.get();
  auto digest = digest_of(
      [fd](char* out, std::size_t size) -> Expected<std::size_t> {
        for (;;) {
          ssize_t n = ::read(fd, out, size);
          if (n >= 0) return static_cast<std::size_t>(n);
          if (errno != EINTR)
            return Failure(FailureKind::Other, std::error_code(errno, std::generic_category()).message());
        }
      });
  if (!digest) return step_failure("Read file", digest.failure());
  return digest;
}

void keep_name(std::vector<std::string>& names, const std::string& name) {
  if (names.size() < kKeptNames) names.push_back(name);
}

}  // namespace

Json archive_check_json(const ArchiveCheckResult& r) {
  return Json{{"files", r.files}, {"matched", r.matched}, {"missing", r.missing}, {"differing", r.differing},
              {"ok", r.ok}};
}

Expected<ArchiveCheckResult> compare_archive_with_source(const fs::path& archive, const fs::path& source,
                                                         std::string_view password) {
  auto age = is_age_file(archive);
  if (!age) return age.failure();
  auto digests = *age ? age_digests(archive, password) : own_vault_digests(archive, password);
  if (!digests) return digests.failure();
  const ManifestFile manifest = *age ? ManifestFile::Listed : ManifestFile::LeftOut;
  auto files = collect_archive_files(source, manifest);
  if (!files) return files.failure();
  ArchiveCheckResult result;
  result.manifest = manifest;
  for (const auto& file : files->files) {
    // Taken before the file is read, so that a later change shows as a change of the list.
    result.compared.push_back(compared_file(file));
    auto entry = digests->find(std::string(file.entry_name));
    if (entry == digests->end()) {
      keep_name(result.missing, std::string(file.entry_name));
      continue;
    }
    auto digest = file_digest(file);
    if (!digest) return digest.failure();
    if (*digest == entry->second)
      ++result.matched;
    else
      keep_name(result.differing, std::string(file.entry_name));
  }
  result.files = files->files.size();
  result.ok = result.files > 0 && result.matched == result.files;
  return result;
}

}  // namespace korvanta
