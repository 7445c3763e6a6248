#pragma once
// The ZIP payload of an older own-layout archive, read from memory with libzip.
#include <zip.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace korvanta {

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipEntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using MemoryZip = std::unique_ptr<zip_t, ZipCloser>;
using ZipEntry = std::unique_ptr<zip_file_t, ZipEntryCloser>;

// Opens the bytes, which must outlive the archive, as a ZIP archive; failure: ArchiveDamaged.
Expected<MemoryZip> open_zip_in_memory(const std::string& bytes);

// Opens entry `index`; failure: ArchiveDamaged.
Expected<ZipEntry> open_zip_entry(zip_t* archive, zip_uint64_t index);

// The entry's name as stored (raw bytes, up to a NUL), and whether it names a folder.
std::string_view stored_zip_name(zip_t* archive, zip_uint64_t index);
bool is_zip_folder_name(std::string_view stored);

// The entry's uncompressed size as the central directory gives it; nothing when unreadable.
std::optional<std::uint64_t> zip_entry_size(zip_t* archive, zip_uint64_t index);

// At most `size` bytes of the entry's data; 0 at its end; the failure is libzip's text.
Expected<std::size_t> read_zip_entry(zip_file_t* file, char* out, std::size_t size);

}  // namespace korvanta
