#pragma once
// Opens an encrypted archive with its password as a stream of tar entries: the file read through an
// 8 KiB buffer that counts its bytes, the age payload, one gzip member and the tar reader.
#include <filesystem>
#include <memory>
#include <string_view>

#include "archives/formats/age_file.hpp"
#include "archives/formats/byte_stream.hpp"
#include "archives/formats/tar_reader.hpp"
#include "archives/formats/vault_header.hpp"
#include "common/failure_text.hpp"

namespace korvanta {

// The highest scrypt work factor an archive may ask for; a higher one is refused before scrypt runs.
inline constexpr int kArchiveMaxWorkFactor = 22;

class AgeArchive;

// The failure of an archive that does not open: NotAnArchive for a header that cannot be read,
// WrongPassword for everything else.
Failure archive_open_failure(const AgeOpenFailure& failure);


// "Open vault: …", NotAnArchive or WrongPassword; on success the tar
// reader stands before the first entry. Every byte read from the file is added to the counter.
Expected<std::unique_ptr<AgeArchive>> open_age_archive(const std::filesystem::path& path, std::string_view password,
                                                       ByteCounter counter);

class AgeArchive {
 public:
  virtual ~AgeArchive() = default;
  virtual TarReader& tar() = 0;
};

// Reads what is left behind the last entry (the gzip trailer, the last chunk's tag) and releases the
// reader: ArchiveDamaged when that fails.
Expected<void> finish_age_stream(std::unique_ptr<AgeArchive> archive);

// Releases the reader without reading further.
void close_age_archive(std::unique_ptr<AgeArchive> archive);

// Whether the file begins with the age v1 version line; "Open vault: …" when it cannot be opened.
Expected<bool> is_age_file(const std::filesystem::path& path);

// The fixed information record of an age archive, `created` from the file's last-write time.
VaultHeader age_vault_info(const std::filesystem::path& path);

}  // namespace korvanta
