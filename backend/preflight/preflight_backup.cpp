#include "preflight/preflight_backup.hpp"

#include <algorithm>
#include <limits>
#include <map>

#include "backup/folder_map.hpp"
#include "backup/folder_state.hpp"
#include "backup/own_files.hpp"
#include "mail/provider_rules.hpp"
#include "preflight/preflight_manifest.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

bool entry_exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Messages of each listed folder by the files of the format.
std::vector<std::uint32_t> file_counts(const std::vector<std::string>& names, const fs::path& dir, ExportFormat format) {
  auto dirs = backup::load_folder_map(dir, names, backup::UnreadableMap::Left).dirs;
  std::vector<std::uint32_t> counts;
  counts.reserve(names.size());
  for (const auto& name : names) {
    switch (format) {
      case ExportFormat::Eml:
        counts.push_back(count_eml_entries(backup::folder_dir_with_legacy_fallback(dirs, dir, name)));
        break;
      case ExportFormat::Mbox:
        counts.push_back(static_cast<std::uint32_t>(backup::read_downloaded_uids(dir, dirs, name).size()));
        break;
      case ExportFormat::Pst:
        counts.push_back(0);
        break;
    }
  }
  return counts;
}

// The manifest's count per folder name, capped to 32 bits; a later entry replaces an earlier one.
std::map<std::string, std::uint32_t> manifest_table(const ManifestCounts& manifest) {
  std::map<std::string, std::uint32_t> table;
  for (const auto& folder : manifest.folders)
    table[folder.name] = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(folder.message_count, std::numeric_limits<std::uint32_t>::max()));
  return table;
}

// What the folders hold beyond what the backup holds of each (by its manifest where it names the
// folder, else by its files): a folder with messages deleted on the server does not make up for
// the new ones of another.
std::uint32_t new_in_folders(const PreflightResult& report, const std::vector<std::uint32_t>& counts) {
  std::uint64_t fresh = 0;
  for (std::size_t i = 0; i < report.folder_details.size(); ++i) {
    const FolderDetail& folder = report.folder_details[i];
    if (is_aggregate_folder(folder.special_use)) continue;
    std::uint32_t held = folder.existing_messages.value_or(counts[i]);
    fresh += folder.messages > held ? folder.messages - held : 0;
  }
  return static_cast<std::uint32_t>(fresh);  // no more than the total of the folders
}

// Each folder's messages by the manifest where it names the folder, else by its files, and the
// time the manifest was written.
void add_manifest_counts(PreflightResult& report, const ManifestCounts& manifest,
                         const std::vector<std::uint32_t>& counts) {
  auto table = manifest_table(manifest);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    auto& folder = report.folder_details[i];
    auto found = table.find(folder.name);
    folder.existing_messages = found != table.end() ? found->second : counts[i];
  }
  report.existing_created = normalized_created_time(manifest.created);
}

}  // namespace

std::uint32_t count_eml_entries(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  std::uint32_t count = 0;
  for (; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".eml") ++count;
  return count;
}

bool is_earlier_backup(const fs::path& dir) {
  return entry_exists(dir / backup::kBackupInfoFile) || entry_exists(dir / backup::kLastRunFile);
}

std::optional<EarlierBackup> read_earlier_backup(const std::vector<std::string>& folders,
                                                 const std::optional<fs::path>& backup_dir, ExportFormat format) {
  if (!backup_dir || !is_earlier_backup(*backup_dir)) return std::nullopt;
  std::vector<std::uint32_t> counts = file_counts(folders, *backup_dir, format);
  return EarlierBackup{std::move(counts), read_manifest_counts(*backup_dir)};
}

void add_earlier_backup(PreflightResult& report, const std::optional<EarlierBackup>& earlier) {
  report.existing_messages = 0;
  report.existing_created.reset();
  for (auto& folder : report.folder_details) folder.existing_messages.reset();
  if (earlier) {
    for (auto n : earlier->counts) report.existing_messages += n;
    const auto& manifest = earlier->manifest;
    if (!manifest) report.warnings.push_back(manifest.error());
    if (manifest && manifest.value()) add_manifest_counts(report, *manifest.value(), earlier->counts);
  }
  report.is_incremental = report.existing_messages != 0;
  report.new_messages = report.is_incremental ? new_in_folders(report, earlier->counts) : report.total_messages;
}

}  // namespace korvanta
