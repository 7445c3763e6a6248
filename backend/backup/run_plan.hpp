#pragma once
// What a backup run settles before its folder pass: the job, the backup folder, the folders to
// save with what the counting found of them, and what the last run left. The run's steps fill it in; once the pass
// begins it is only read, by every worker at once.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backup/backup_run.hpp"
#include "backup/manifest.hpp"
#include "backup/rate_limit.hpp"

namespace korvanta::backup {

struct FolderTask {
  std::string source_name;  // searched, sized and fetched on the server
  std::string backup_name;  // names the folder in the backup
  SearchPlan plan;
};

// What the counting pass left for a folder: the plan as its search left it and its verdicts, and,
// when the count found nothing to fetch in any folder, its search itself, which the folder pass
// then takes instead of searching the folder again.
struct CountingRecord {
  SearchPlan plan;
  AttachmentDecisions verdicts;
  std::optional<FolderSearchResult> found{};
};

struct RunPlan {
  RunPlan(const BackupJob& j, BackupJobLink& l, CopyCheck* c) : job(j), link(l), check(c) {}

  const BackupJob& job;
  BackupJobLink& link;  // safe to tell from every worker
  CopyCheck* check;

  std::filesystem::path root;
  std::vector<FolderTask> tasks;
  std::vector<CountingRecord> counting;  // one per task
  std::vector<std::string> all_names;
  // The manifest the last run left (empty when none); during the pass, the ledger holds the entries
  // of its folders that it lets go (RunLedger::set_earlier).
  ExportManifest previous_manifest;
  // That manifest is there but could not be read: what the backup holds has no recorded checksum,
  // and a saved copy is held against the server's message before it is kept.
  bool previous_unreadable = false;
  // When that manifest was written (its file's time).
  std::optional<std::chrono::nanoseconds> previous_written;
  std::chrono::steady_clock::time_point counting_start;
  std::unique_ptr<RateLimiter> pace;  // the job's limits, shared by every connection; none without limits

  // Seconds since the counting began.
  std::uint64_t elapsed() const {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - counting_start).count());
  }
};

}  // namespace korvanta::backup
