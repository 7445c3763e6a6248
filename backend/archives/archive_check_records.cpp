#include "archives/archive_check_records.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "common/file_times.hpp"
#include "common/path_parts.hpp"

namespace korvanta {
namespace {

std::optional<struct stat> stat_of(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

std::int64_t modified_ns(const struct stat& st) {
  return nanoseconds_of(st.st_mtim).count();
}

}  // namespace

std::optional<ArchiveStamp> vault_file_stamp(const std::filesystem::path& path) {
  auto st = stat_of(path);
  if (!st) return std::nullopt;
  return ArchiveStamp{static_cast<std::uint64_t>(st->st_size), modified_ns(*st)};
}

ComparedFile compared_file(const ArchiveFile& file) {
  struct stat st {};
  if (listed_file_status(file, st)) return {std::string(file.entry_name), 0, 0};
  return {std::string(file.entry_name), static_cast<std::uint64_t>(st.st_size), modified_ns(st)};
}

Expected<std::vector<ComparedFile>> compared_file_list(const std::filesystem::path& folder, ManifestFile manifest) {
  auto files = collect_archive_files(folder, manifest);
  if (!files) return files.failure();
  std::vector<ComparedFile> list;
  list.reserve(files->files.size());
  for (const auto& file : files->files) list.push_back(compared_file(file));
  return list;
}

void store_check_record(ArchiveCheckRecords& records, ArchiveCheckRecord record) {
  std::lock_guard lock(records.mutex);
  if (records.unusable) return;
  try {
    auto& list = records.records;
    std::erase_if(list, [&](const auto& r) { return same_path_any_separator(r.source, record.source); });
    list.push_back(std::move(record));
  } catch (...) {
    records.unusable = true;
  }
}

Expected<std::optional<ArchiveCheckRecord>> find_check_record(ArchiveCheckRecords& records,
                                                               const std::filesystem::path& source,
                                                               const std::filesystem::path& archive) {
  std::lock_guard lock(records.mutex);
  if (records.unusable) return Failure(FailureKind::Other, "Check state unavailable");
  for (const auto& r : records.records) {
    if (!same_path_any_separator(r.source, source) || !same_path_any_separator(r.archive, archive)) continue;
    if (vault_file_stamp(r.archive) == r.stamp) return std::optional<ArchiveCheckRecord>(r);
  }
  return std::optional<ArchiveCheckRecord>();
}

}  // namespace korvanta
