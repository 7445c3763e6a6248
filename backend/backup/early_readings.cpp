#include "backup/early_readings.hpp"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

#include "backup/eml_files.hpp"
#include "backup/folder_map.hpp"
#include "common/sha256.hpp"
#include "common/work_pool.hpp"

namespace korvanta::backup {
namespace {

// Reads and hashes the file of `r.uid` into `r` when it is a regular file whose times lie a second
// before `now`; a file in the state that `checked` records is not read, its checksum taken from
// there. `r` stays unread otherwise.
void read_settled(const EmlDir& dir, const CheckedFiles& checked, timespec now, EarlyReadings::Reading& r) {
  thread_local std::string bytes;  // one buffer for every file a thread reads
  struct stat st {};
  std::string name = eml_file_name(r.uid);
  if (checked.size() > 0 && dir.stat_file(name, st) == 0 && S_ISREG(st.st_mode) && settled_before(st, now)) {
    if (const Digest* sha256 = checked.checksum_of(state_of(st))) {
      r.read = EarlyReading{{state_of(st), *sha256}, true};
      return;
    }
  }
  if (dir.read_file(name, bytes, &st) || !S_ISREG(st.st_mode) || !settled_before(st, now)) return;
  r.read = EarlyReading{{state_of(st), sha256_digest(bytes)}, false};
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
    for (std::uint64_t uid : dir->named_uids()) folder.files.push_back({uid, std::nullopt});
    std::sort(folder.files.begin(), folder.files.end(),
              [](const Reading& a, const Reading& b) { return a.uid < b.uid; });
    folder.dir = std::move(dir);
  }
}

void EarlyReadings::find_and_read(const std::filesystem::path& root) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  checked_ = CheckedFiles::read(root);
  list_files(root);
  std::vector<std::pair<const EmlDir*, Reading*>> all;
  for (auto& [path, folder] : folders_)
    for (Reading& r : folder.files) all.emplace_back(folder.dir.get(), &r);
  WorkPool pool(disk_work_threads());
  for_each_index(pool, all.size(), [&](std::size_t i) {
    auto [dir, r] = all[i];
    if (!ending_) read_settled(*dir, checked_, now, *r);
  });
}

std::optional<EarlyReading> EarlyReadings::unchanged(const EmlDir& dir, std::uint64_t uid) const {
  auto folder = folders_.find(dir.path().string());
  if (folder == folders_.end()) return std::nullopt;
  const std::vector<Reading>& files = folder->second.files;
  auto file =
      std::lower_bound(files.begin(), files.end(), uid, [](const Reading& r, std::uint64_t u) { return r.uid < u; });
  if (file == files.end() || file->uid != uid || !file->read) return std::nullopt;
  struct stat st {};
  if (dir.stat_file(eml_file_name(uid), st) != 0 || !(state_of(st) == file->read->state)) return std::nullopt;
  return file->read;
}

}  // namespace korvanta::backup
