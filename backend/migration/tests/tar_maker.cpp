/*
 * Builds small tar files from a list of entries and reads back their paths and permission bits,
 * both through libarchive. The two functions share no state: each opens its own handle on the
 * given path and throws std::runtime_error when that open fails.
 */
#include "tar_maker.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace korvanta {

// Entries are stored in vector order, and a path listed twice is written twice.
void write_tar(const std::filesystem::path& path, const std::vector<TarEntry>& entries) {
  archive* out = archive_write_new();
  archive_write_set_format_pax_restricted(out);
  if (archive_write_open_filename(out, path.c_str()) != ARCHIVE_OK) throw std::runtime_error("cannot write tar");
  for (const auto& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.path.c_str());
    archive_entry_set_perm(entry, e.mode);
    if (e.kind == TarEntry::File) {
      archive_entry_set_filetype(entry, AE_IFREG);
      // The size goes into the header, so it must be set before the header is written; libarchive
      // accepts no more data than it declares.
      archive_entry_set_size(entry, static_cast<la_int64_t>(e.content.size()));
    } else if (e.kind == TarEntry::Dir) {
      archive_entry_set_filetype(entry, AE_IFDIR);
    } else if (e.kind == TarEntry::Symlink) {
      archive_entry_set_filetype(entry, AE_IFLNK);
      archive_entry_set_symlink(entry, e.content.c_str());
    } else {
      // A hard link carries its target's name and no bytes of its own, so no size is set here and
      // no data follows the header.
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_hardlink(entry, e.content.c_str());
    }
    archive_write_header(out, entry);
    if (e.kind == TarEntry::File) archive_write_data(out, e.content.data(), e.content.size());
    archive_entry_free(entry);
  }
  archive_write_close(out);
  archive_write_free(out);
}

std::vector<std::pair<std::string, unsigned>> tar_modes(const std::filesystem::path& path) {
  std::vector<std::pair<std::string, unsigned>> modes;
  archive* in = archive_read_new();
  archive_read_support_format_tar(in);
  if (archive_read_open_filename(in, path.c_str(), 8192) != ARCHIVE_OK) throw std::runtime_error("cannot read tar");
  archive_entry* entry = nullptr;
  while (archive_read_next_header(in, &entry) == ARCHIVE_OK)
    modes.emplace_back(archive_entry_pathname(entry), archive_entry_perm(entry));
  archive_read_free(in);
  return modes;
}

}  // namespace korvanta
