#include "backup/early_readings.hpp"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

#include "backup/eml_files.hpp"
#include "backup/folder_map.hpp"
#include "common/hex.hpp"
#include "common/sha256.hpp"
#include "common/work_pool.hpp"

namespace korvanta::backup {
namespace {

constexpr time_t kSettledSeconds = 1;  // how old a file's times must be for a reading to stand for it

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// What tells one state of a file from another: its device, inode, size and times, mixed into one
// number that is never 0.
std::uint64_t identity_of(const struct stat& st) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint64_t v : {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                          static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_mtim.tv_sec),
                          static_cast<std::uint64_t>(st.st_mtim.tv_nsec), static_cast<std::uint64_t>(st.st_ctim.tv_sec),
                          static_cast<std::uint64_t>(st.st_ctim.tv_nsec)}) {
    h ^= v;
    h *= 1099511628211ull;
    h ^= h >> 29;
  }
  return h == 0 ? 1 : h;
}

// Reads and hashes the file of `r.uid` into `r` when it is a regular file whose times lie before
// `settled`; `r` stays unread otherwise.
void read_settled(const EmlDir& dir, timespec settled, EarlyReadings::Reading& r) {
  thread_local std::string bytes;  // one buffer for every file a thread reads
  struct stat st {};
  if (dir.read_file(eml_file_name(r.uid), bytes, &st) || !S_ISREG(st.st_mode)) return;
  if (!before(st.st_mtim, settled) || !before(st.st_ctim, settled)) return;
  r.identity = identity_of(st);
  r.sha256 = sha256_digest(bytes);
}

}  // namespace

EarlyReadings::EarlyReadings(std::filesystem::path root)
    : reading_(std::async(std::launch::async, [this, root = std::move(root)] { find_and_read(root); })) {}

EarlyReadings::~EarlyReadings() {
  ending_ = true;
  wait();
}

void EarlyReadings::wait() const {
  if (reading_.valid()) reading_.wait();
}

// The folders of the folder map, in the directories the check of the copy looks in.
void EarlyReadings::list_files(const std::filesystem::path& root) {
  FolderMapReading reading = read_folder_map(root, false);
  std::vector<std::string> names;
  for (const auto& [name, dir] : reading.map) names.push_back(name);
  FolderDirs dirs = assign_folder_dirs(reading.map, names);
  for (const std::string& name : names) {
    auto dir = std::make_unique<EmlDir>(folder_dir_with_legacy_fallback(dirs, root, name));
    Folder& folder = folders_[dir->path().string()];
    if (folder.dir) continue;
    for (std::uint64_t uid : dir->named_uids()) folder.files.push_back({uid, 0, {}});
    std::sort(folder.files.begin(), folder.files.end(),
              [](const Reading& a, const Reading& b) { return a.uid < b.uid; });
    folder.dir = std::move(dir);
  }
}

void EarlyReadings::find_and_read(const std::filesystem::path& root) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  timespec settled{now.tv_sec - kSettledSeconds, now.tv_nsec};
  list_files(root);
  std::vector<std::pair<const EmlDir*, Reading*>> all;
  for (auto& [path, folder] : folders_)
    for (Reading& r : folder.files) all.emplace_back(folder.dir.get(), &r);
  WorkPool pool(disk_work_threads());
  for_each_index(pool, all.size(), [&](std::size_t i) {
    auto [dir, r] = all[i];
    if (!ending_) read_settled(*dir, settled, *r);
  });
}

std::optional<std::string> EarlyReadings::unchanged(const EmlDir& dir, std::uint64_t uid) const {
  auto folder = folders_.find(dir.path().string());
  if (folder == folders_.end()) return std::nullopt;
  const std::vector<Reading>& files = folder->second.files;
  auto file =
      std::lower_bound(files.begin(), files.end(), uid, [](const Reading& r, std::uint64_t u) { return r.uid < u; });
  if (file == files.end() || file->uid != uid || file->identity == 0) return std::nullopt;
  struct stat st {};
  if (dir.stat_file(eml_file_name(uid), st) != 0 || identity_of(st) != file->identity) return std::nullopt;
  return hex_lower(file->sha256);
}

}  // namespace korvanta::backup
