#include "migration/bundle_unpack.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string>
#include <system_error>

namespace korvanta {
namespace {

namespace fs = std::filesystem;

constexpr size_t kReadBlock = 8192;

using ReadArchive = std::unique_ptr<archive, decltype(&archive_read_free)>;
using DiskArchive = std::unique_ptr<archive, decltype(&archive_write_free)>;

// Whether a path relative to the folder leaves it.
bool leads_outside(const fs::path& relative) {
  fs::path normal = relative.lexically_normal();
  return normal.empty() || normal.has_root_path() || *normal.begin() == "..";
}

// An entry's path in normal form; none for one that leaves the folder or names the folder itself.
std::optional<fs::path> inside_path(const fs::path& relative) {
  if (relative.has_root_path() || leads_outside(relative)) return std::nullopt;
  fs::path normal = relative.lexically_normal();
  if (normal == ".") return std::nullopt;
  return normal;
}

bool is_unpacked_kind(mode_t type) {
  return type == AE_IFREG || type == AE_IFDIR || type == AE_IFLNK;
}

// Points the entry into `root`; false when the entry must be skipped because it, or what it
// links to, would lie outside.
bool place_entry(archive_entry* entry, const fs::path& root) {
  const char* name = archive_entry_pathname(entry);
  auto path = name ? inside_path(name) : std::nullopt;
  if (!path) return false;
  if (const char* hardlink = archive_entry_hardlink(entry)) {
    auto target = inside_path(hardlink);
    if (!target) return false;
    archive_entry_set_hardlink(entry, (root / *target).c_str());
  } else if (!is_unpacked_kind(archive_entry_filetype(entry))) {
    return false;
  } else if (archive_entry_filetype(entry) == AE_IFLNK) {
    const char* target = archive_entry_symlink(entry);
    if (!target || fs::path(target).has_root_path() || leads_outside(path->parent_path() / target)) return false;
  }
  archive_entry_set_pathname(entry, (root / *path).c_str());
  return true;
}

// Links whose target leads outside through other links (a chain of relative links can) are removed.
void remove_outward_links(const fs::path& root) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_symlink(ec)) continue;
    fs::path resolved = fs::weakly_canonical(it->path(), ec);
    std::error_code ignored;
    if (ec || leads_outside(resolved.lexically_relative(root))) fs::remove(it->path(), ignored);
    ec.clear();
  }
}

Failure unpack_failure(archive* a) {
  const char* text = archive_error_string(a);
  return Failure(FailureKind::Other,
                 std::string("Failed to unpack imapsync bundle: ") + (text ? text : "unknown error"));
}

Expected<void> copy_data(archive* in, archive* out) {
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  for (;;) {
    int r = archive_read_data_block(in, &block, &size, &offset);
    if (r == ARCHIVE_EOF) return {};
    if (r < ARCHIVE_WARN) return unpack_failure(in);
    if (archive_write_data_block(out, block, size, offset) < ARCHIVE_WARN) return unpack_failure(out);
  }
}

Expected<void> unpack_entries(archive* in, archive* out, const fs::path& root) {
  archive_entry* entry = nullptr;
  for (;;) {
    int r = archive_read_next_header(in, &entry);
    if (r == ARCHIVE_EOF) break;
    if (r < ARCHIVE_WARN) return unpack_failure(in);
    if (!place_entry(entry, root)) continue;
    if (archive_write_header(out, entry) < ARCHIVE_WARN) return unpack_failure(out);
    if (archive_entry_size(entry) > 0)
      if (auto copied = copy_data(in, out); !copied) return copied;
    if (archive_write_finish_entry(out) < ARCHIVE_WARN) return unpack_failure(out);
  }
  if (archive_write_close(out) < ARCHIVE_WARN) return unpack_failure(out);
  return {};
}

}  // namespace

Expected<void> unpack_bundle_archive(const fs::path& archive_path, const fs::path& into) {
  std::error_code ec;
  fs::path root = fs::canonical(into, ec);
  if (ec) return Failure(FailureKind::Other, "Failed to unpack imapsync bundle: " + ec.message());
  ReadArchive in(archive_read_new(), archive_read_free);
  archive_read_support_format_tar(in.get());
  if (archive_read_open_filename(in.get(), archive_path.c_str(), kReadBlock) != ARCHIVE_OK) {
    const char* text = archive_error_string(in.get());
    return Failure(FailureKind::Other,
                   "Failed to open " + archive_path.string() + ": " + (text ? text : "unknown error"));
  }
  DiskArchive out(archive_write_disk_new(), archive_write_free);
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
  auto unpacked = unpack_entries(in.get(), out.get(), root);
  if (unpacked) remove_outward_links(root);
  return unpacked;
}

}  // namespace korvanta
