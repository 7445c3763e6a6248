#include "preflight/destination_owner.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

#include "backup/own_files.hpp"
#include "common/disk_space.hpp"
#include "common/folder_handle.hpp"
#include "common/owned_fd.hpp"
#include "common/regular_file.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

struct Refused {
  fs::path path;
  NotOwn why;
};

// A path as one word of a shell command: in single quotes, each quote in it closed and escaped.
std::string shell_word(const fs::path& path) {
  std::string word = "'";
  for (char c : path_text(path)) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

std::string blocker_text(const fs::path& root, const std::vector<Refused>& refused) {
  std::string text = "The backup folder \"" + path_text(root) +
                     "\" holds what a backup writes into only when it is yours alone:";
  std::string chmod;
  for (const Refused& r : refused) {
    text += "\n" + path_text(r.path) + ": " + r.why.text();
    if (r.why.reason() == NotOwn::Reason::Mode) chmod += " " + shell_word(r.path);
  }
  if (!chmod.empty()) text += "\nTo close them to others, run: chmod go-w" + chmod;
  return text;
}

// Looks at the open folder at `path` and at what it holds, the folders in it in turn.
void look_at_folder(OwnedFd folder, const fs::path& path, std::vector<Refused>& refused) {
  std::vector<std::pair<OwnedFd, fs::path>> waiting;
  waiting.emplace_back(std::move(folder), path);
  while (!waiting.empty()) {
    auto [fd, at] = std::move(waiting.back());
    waiting.pop_back();
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) continue;
    if (auto why = not_users_reason(st, fd.get())) refused.push_back({at, *why});
    std::vector<FolderEntry> entries;
    if (folder_entries(fd.get(), entries)) continue;
    for (const auto& [name, kind] : entries) {
      // What the listing calls a file not written in place is not looked at: only a stat of a
      // folder, or of a file the run writes into, can refuse anything.
      bool may_be_folder = kind == DT_DIR || kind == DT_UNKNOWN;
      if (!may_be_folder && !backup::is_written_in_place(name)) continue;
      struct stat entry {};
      if (::fstatat(fd.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISDIR(entry.st_mode)) {
        OwnedFd below(::openat(fd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (below.get() >= 0) waiting.emplace_back(std::move(below), at / name);
      } else if (S_ISREG(entry.st_mode) && backup::is_written_in_place(name)) {
        if (auto why = not_users_reason(entry, fd.get())) refused.push_back({at / name, *why});
      }
    }
  }
}

}  // namespace

std::optional<std::string> not_own_blocker(const fs::path& backup_dir) {
  OwnedFd root(::open(backup_dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (root.get() < 0) return std::nullopt;
  std::vector<Refused> refused;
  look_at_folder(std::move(root), backup_dir, refused);
  if (refused.empty()) return std::nullopt;
  return blocker_text(backup_dir, refused);
}

}  // namespace korvanta
