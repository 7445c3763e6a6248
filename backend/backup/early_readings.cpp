#include "backup/early_readings.hpp"

#include <algorithm>
#include <utility>

#include "backup/eml_files.hpp"
#include "backup/folder_map.hpp"
#include "common/file_times.hpp"
#include "common/sha256.hpp"
#include "common/tasks.hpp"

namespace korvanta::backup {
namespace {

constexpr std::uint64_t kMinimumStep = 64;  // files read between two counts told

std::uint64_t nanoseconds(const timespec& t) { return static_cast<std::uint64_t>(nanoseconds_of(t).count()); }

// Reads and hashes the file of `r.uid` into `r` when it is a regular file whose times lie a second
// before `now`; `r` stays unread otherwise.
void read_settled(const EmlDir& dir, timespec now, EarlyReadings::Reading& r) {
  thread_local std::string bytes;  // one buffer for every file a thread reads
  struct stat st {};
  if (dir.read_file(eml_file_name(r.uid), bytes, &st) || !S_ISREG(st.st_mode) || !settled_before(st, now)) return;
  r.read = EarlyReading{state_of(st), sha256_digest(bytes)};
}

}  // namespace

FileState state_of(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

bool settled_before(const struct stat& st, const timespec& moment) {
  auto settled = nanoseconds_of(moment) - std::chrono::seconds(1);
  return nanoseconds_of(st.st_mtim) < settled && nanoseconds_of(st.st_ctim) < settled;
}

EarlyReadings::EarlyReadings(std::filesystem::path root, FilesRead on_read)
    : on_read_(std::move(on_read)),
      reading_(start_task([this, root = std::move(root)](std::stop_token stop) { find_and_read(root, stop); })) {}

void EarlyReadings::wait() const {
  if (reading_.valid()) reading_.wait();
}

// The folders of the folder map, in the directories the check of the copy looks in.
void EarlyReadings::list_files(const std::filesystem::path& root, std::vector<FileToRead>& files) {
  FolderMapReading reading = read_folder_map(root, UnreadableMap::Left);
  std::vector<std::string> names;
  for (const auto& [name, dir] : reading.map) names.push_back(name);
  FolderDirs dirs = assign_folder_dirs(reading.map, names);
  // Each folder's names with their inodes, until the list of all files to read takes the room of
  // them all at once: it is held while the files are read, beside all else the run reads then.
  std::vector<std::pair<Folder*, std::vector<NamedEml>>> listed;
  std::size_t count = 0;
  for (const std::string& name : names) {
    auto dir = std::make_unique<EmlDir>(root, folder_dir_with_legacy_fallback(dirs, root, name));
    Folder& folder = folders_[dir->path().string()];
    if (folder.dir) continue;
    std::vector<NamedEml> named = dir->named_files();
    std::sort(named.begin(), named.end(), [](const NamedEml& a, const NamedEml& b) { return a.uid < b.uid; });
    folder.files.reserve(named.size());  // room for their readings and no more: kept the whole run
    for (const NamedEml& f : named) folder.files.push_back({f.uid, {}});
    folder.dir = std::move(dir);
    count += named.size();
    listed.emplace_back(&folder, std::move(named));
  }
  files.reserve(count);
  for (auto& [folder, named] : listed) {
    for (std::size_t i = 0; i < named.size(); ++i)
      files.push_back({named[i].inode, folder->dir.get(), &folder->files[i]});
    named = {};
  }
}

// Every file of every folder, in the order of the inodes, on as many threads as there are cores.
void EarlyReadings::find_and_read(const std::filesystem::path& root, const std::stop_token& stop) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::vector<FileToRead> all;
  list_files(root, all);
  std::sort(all.begin(), all.end(), [](const FileToRead& a, const FileToRead& b) { return a.inode < b.inode; });
  TaskPool pool(core_threads());
  const std::uint64_t step = std::max<std::uint64_t>(kMinimumStep, all.size() / 128);
  for_each_index(pool, all.size(), [&](std::size_t i) {
    if (stop.stop_requested()) return;
    read_settled(*all[i].dir, now, *all[i].reading);
    count_read(step, all.size());
  });
}

void EarlyReadings::count_read(std::uint64_t step, std::uint64_t total) {
  if (!on_read_) return;
  // Counted and told under one lock, so that no count overtakes another.
  std::lock_guard lock(telling_);
  if (++read_ % step == 0 || read_ == total) on_read_(read_);
}

const std::vector<EarlyReadings::Reading>* EarlyReadings::readings_in(const EmlDir& dir) const {
  wait();
  auto folder = folders_.find(dir.path().string());
  return folder == folders_.end() ? nullptr : &folder->second.files;
}

const EarlyReading* EarlyReadings::reading_of(const std::vector<Reading>& files, std::uint64_t uid) {
  auto file =
      std::lower_bound(files.begin(), files.end(), uid, [](const Reading& r, std::uint64_t u) { return r.uid < u; });
  if (file == files.end() || file->uid != uid || !file->was_read()) return nullptr;
  return &file->read;
}

std::optional<EarlyReading> EarlyReadings::unchanged(const EmlDir& dir, std::uint64_t uid) const {
  const std::vector<Reading>* files = readings_in(dir);
  const EarlyReading* read = files ? reading_of(*files, uid) : nullptr;
  struct stat st {};
  if (!read || dir.stat_file(eml_file_name(uid), st) != 0 || !(state_of(st) == read->state)) return std::nullopt;
  return *read;
}

}  // namespace korvanta::backup
