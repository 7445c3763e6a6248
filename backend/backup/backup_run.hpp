#pragma once
// A backup or archive run: the backup folder, the connection, the folder list and map, the
// counting pass, the folder pass that saves every message the backup does not hold yet, and the
// end with the check of the copy, the manifest and the report.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backup/copy_check.hpp"
#include "backup/progress.hpp"
#include "backup/rate_limit.hpp"
#include "common/expected.hpp"
#include "mail/account_config.hpp"
#include "mail/folder_search.hpp"
#include "model/local_destination.hpp"

namespace korvanta::backup {

// How many connections a run uses at most for folders side by side, unless the provider allows fewer.
inline constexpr std::uint32_t kFolderConnections = 4;

// Everything a run is given by the job start.
struct BackupJob {
  AccountConfig source;
  LocalDestinationConfig destination;  // folderPath as the user chose it, the format, freshFolder
  JobType type = JobType::Backup;
  std::vector<std::string> include_folders;  // IMAP names; empty: every listed folder
  std::vector<std::string> exclude_folders;  // without the entries that begin with "^"
  bool dry_run = false;
  bool skip_spam_junk_trash = false;
  SearchPlan plan;
  std::string locale;
  std::uint32_t connections = kFolderConnections;  // at most, for folders side by side
  RateLimits limits;                                // over all of them together
  // The backup folder chosen for dir_choice() as the job was started; none: the run chooses it.
  std::optional<std::filesystem::path> chosen_dir;

  ExportFormat format() const { return destination.format; }
  // What decides the backup folder of this job.
  BackupDirChoice dir_choice() const;
};

// The job's thread: the run, then its end in the live progress (a failure's text in `errors` and
// the log, then the final elapsed time and `finished`), then the running flag cleared. An
// unexpected fault counts as "Internal error during export. Already saved messages are kept."
void run_local_export_thread(const BackupJob& job, BackupJobLink& link, CopyCheck* check);

}  // namespace korvanta::backup
