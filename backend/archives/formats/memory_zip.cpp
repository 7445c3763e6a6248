/*
 * Wraps libzip calls for an archive held in memory, so that handles close themselves and errors
 * come back as Expected failures or empty values.
 */
#include "archives/formats/memory_zip.hpp"

namespace korvanta {

Expected<MemoryZip> open_zip_in_memory(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  // The text belongs to `error`, so it is copied before zip_error_fini releases it.
  std::string reason = archive ? "" : zip_error_strerror(&error);
  // An opened archive owns its source; after a failed open the source still belongs to this
  // function.
  if (!archive && source) zip_source_free(source);
  zip_error_fini(&error);
  if (!archive) return Failure(FailureKind::ArchiveDamaged, "the payload is no readable ZIP archive: " + reason);
  return MemoryZip(archive);
}

Expected<ZipEntry> open_zip_entry(zip_t* archive, zip_uint64_t index) {
  ZipEntry file(zip_fopen_index(archive, index, 0));
  if (!file) return Failure(FailureKind::ArchiveDamaged, std::string("a ZIP entry cannot be opened: ") + zip_strerror(archive));
  return file;
}

std::string_view stored_zip_name(zip_t* archive, zip_uint64_t index) {
  const char* stored = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
  // The view points into libzip's memory and must not outlive the archive; a null name becomes an
  // empty one.
  return stored ? stored : "";
}

bool is_zip_folder_name(std::string_view stored) {
  return !stored.empty() && (stored.back() == '/' || stored.back() == '\\');
}

std::optional<std::uint64_t> zip_entry_size(zip_t* archive, zip_uint64_t index) {
  zip_stat_t st;
  // libzip marks in `valid` which fields it filled, so st.size counts only when its bit is set.
  if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  return st.size;
}

Expected<std::size_t> read_zip_entry(zip_file_t* file, char* out, std::size_t size) {
  zip_int64_t n = zip_fread(file, out, size);
  if (n < 0) return Failure(FailureKind::ArchiveDamaged, std::string("a ZIP entry cannot be read: ") + zip_error_strerror(zip_file_get_error(file)));
  return static_cast<std::size_t>(n);
}

}  // namespace korvanta
