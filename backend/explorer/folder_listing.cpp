#include "explorer/folder_listing.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <tuple>

#include "common/ascii.hpp"
#include "common/path_parts.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {
namespace {

using Records = std::vector<FileDescriptor>;

struct Pending {
  std::string folder;                 // the folder's path as shown
  std::vector<std::string> relative;  // its names below the listed folder
};

struct CloseDir {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

std::string joined(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string joined_relative(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : "/") + name;
  return text;
}

// The kind of an entry as the listing reports it, asked of the file system when it does not say.
unsigned char entry_type(int dir_fd, const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type;
  struct stat st {};
  if (::fstatat(dir_fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
  if (S_ISDIR(st.st_mode)) return DT_DIR;
  if (S_ISLNK(st.st_mode)) return DT_LNK;
  if (S_ISREG(st.st_mode)) return DT_REG;
  return DT_UNKNOWN;
}

// The size of a linked file: only a link to a plain file under the roots counts.
std::optional<std::uint64_t> linked_file_size(const std::string& link, const PathList& roots) {
  std::error_code error;
  auto target = resolve_path(link, error);
  if (!target || !is_under_root(*target, roots)) return std::nullopt;
  struct stat st {};
  if (::lstat(target->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

class Walk {
 public:
  Walk(const PathList& roots, const ListingLimits& limits) : roots_(roots), limits_(limits) {}

  Expected<Records> run(const std::string& shown) {
    std::vector<Pending> stack{{shown, {}}};
    while (!stack.empty()) {
      Pending item = std::move(stack.back());
      stack.pop_back();
      OwnedFd fd(::open(item.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      std::unique_ptr<DIR, CloseDir> dir(fd.get() < 0 ? nullptr : ::fdopendir(fd.get()));
      if (!dir) {
        if (item.relative.empty()) return Failure(FailureKind::ReadFailed);
        continue;
      }
      fd.release();  // the listing's now, closed with it
      if (!read_folder(dir.get(), item, stack)) return Failure(FailureKind::TooManyFiles);
    }
    return std::move(records_);
  }

 private:
  // False when a limit is exceeded.
  bool read_folder(DIR* dir, const Pending& item, std::vector<Pending>& stack) {
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(dir);
      if (!entry) return true;  // the end, or a failure that ends this folder's listing
      std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (++entries_ > limits_.entries) return false;
      if (name.starts_with('.') || !is_valid_utf8(name)) continue;
      unsigned char type = entry_type(::dirfd(dir), *entry);
      if (type == DT_DIR) {
        if (++folders_ > limits_.folders) return false;
        Pending sub{joined(item.folder, std::string(name)), item.relative};
        sub.relative.emplace_back(name);
        stack.push_back(std::move(sub));
        continue;
      }
      if (!has_mail_extension(name)) continue;
      std::string path = joined(item.folder, std::string(name));
      std::optional<std::uint64_t> size;
      if (type == DT_LNK) {
        size = linked_file_size(path, roots_);
      } else if (type == DT_REG) {
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
          size = static_cast<std::uint64_t>(st.st_size);
      }
      if (!size || !is_valid_utf8(path)) continue;
      if (records_.size() >= limits_.files) return false;
      FileDescriptor record{std::move(path), std::string(name), *size, std::nullopt};
      if (!item.relative.empty()) record.folder = joined_relative(item.relative);
      records_.push_back(std::move(record));
    }
  }

  const PathList& roots_;
  const ListingLimits& limits_;
  std::uint64_t entries_ = 0;
  std::uint64_t folders_ = 1;
  Records records_;
};

void sort_records(Records& records) {
  using Key = std::tuple<std::string, std::string, std::string>;
  std::vector<std::pair<Key, FileDescriptor>> keyed;
  keyed.reserve(records.size());
  for (auto& record : records) {
    Key key{full_lowercase(record.folder.value_or("")), full_lowercase(record.name), record.path};
    keyed.emplace_back(std::move(key), std::move(record));
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) records[i] = std::move(keyed[i].second);
}

Expected<Records> single_file(const std::string& shown, const struct stat& st) {
  std::string name = last_path_name(shown);
  if (name.empty() || !is_valid_utf8(shown) || !is_valid_utf8(name)) return Failure(FailureKind::ReadFailed);
  return Records{{shown, name, static_cast<std::uint64_t>(st.st_size), std::nullopt}};
}

}  // namespace

bool has_mail_extension(std::string_view name) {
  static constexpr std::array<std::string_view, 8> kExtensions{"eml", "mbox", "msg", "pst",
                                                               "ost", "olm", "zip", "kovault"};
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  auto extension = name.substr(dot + 1);
  return std::any_of(kExtensions.begin(), kExtensions.end(),
                     [&](std::string_view known) { return ascii_eq_ignore_case(extension, known); });
}

Expected<std::vector<FileDescriptor>> list_mail_files_task(const PathList& written_folders,
                                                           const PathList& explorer_roots,
                                                           const std::filesystem::path& path,
                                                           const ListingLimits& limits) {
  PathList roots = allowed_roots(written_folders, explorer_roots);
  auto resolved = validate_explorer_path(path, roots);
  if (!resolved) return resolved.failure();
  std::string shown = display_path(path, *resolved).native();
  struct stat st {};
  if (::stat(resolved->c_str(), &st) != 0) return Failure(FailureKind::ReadFailed);
  if (S_ISREG(st.st_mode)) return single_file(shown, st);
  if (!S_ISDIR(st.st_mode)) return Failure(FailureKind::ReadFailed);
  auto records = Walk(roots, limits).run(shown);
  if (records && records->size() > 1) sort_records(*records);
  return records;
}

}  // namespace korvanta
