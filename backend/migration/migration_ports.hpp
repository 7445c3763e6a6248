#pragma once
// How a migration run reports upward. The run never touches its job's state or the check of the
// copy itself: job control plugs both in (jobs/migration_link.hpp).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "common/json.hpp"
#include "mail/account_config.hpp"
#include "mail/folder_snapshot.hpp"
#include "mail/search_criteria.hpp"
#include "migration/log_parser.hpp"
#include "migration/run_progress.hpp"
#include "migration/sidecar.hpp"
#include "migration/tool_end.hpp"

namespace korvanta {

// What a migration run needs of the job that runs it.
class MigrationJobLink {
 public:
  virtual ~MigrationJobLink() = default;
  // Runs `change` on the job's progress under the record's lock; keep it short.
  virtual void with_progress(const std::function<void(RunProgress&)>& change) = 0;
  // The job's stop request (read without a lock).
  virtual bool stop_requested() const = 0;
  // Puts a started child into the job's child slot (ending it at once when a stop came meanwhile).
  virtual void store_child(SidecarChild child) = 0;
  // Takes the child out of the slot once its output has ended and collects it, killing it when it
  // is still alive after `grace`; none when the slot is empty (a stop took it).
  virtual std::optional<ToolEnd> collect_child(std::chrono::milliseconds grace) = 0;
  // The job's end: the elapsed time raised one last time, finished set, then running cleared.
  virtual void finish() = 0;
};

// What the check of the copy reads of a run.
struct MigrationCheckRequest {
  ImapsyncSummary summary;  // both passes merged
  AccountConfig source;
  AccountConfig destination;
  std::vector<FolderPair> folder_pairs;
  std::string search;
  std::map<std::string, std::uint64_t> start_counts;  // the pre-job count, empty when none
  // Counted folders the tool planned but never announced: it ended before it reached them.
  std::vector<std::string> never_announced;
  std::map<std::string, std::string> folder_searches;  // the Gmail pass's folder and its search
  bool tool_unconnected = false;  // the tool ended for a side it could not reach or sign in to
  std::optional<ListFilter> listing;  // the filter of a folder listed in place of `search`, where it can be
  // The source's folders as read while the tool copied; blocks until that reading has ended.
  std::function<FolderSnapshots()> source_snapshots = {};
};

// The figures of the check line.
struct MigrationCheckFigures {
  std::uint64_t present = 0;
  std::uint64_t expected = 0;
  std::uint64_t missing = 0;
  std::uint64_t new_during_run = 0;
  std::string status;
};

// The check of a migration copy and its report. Verification does the work; job control plugs
// it in. A check object serves one run: check (or check_failed) first, then the rest.
class MigrationCopyCheck {
 public:
  virtual ~MigrationCopyCheck() = default;
  // Counts every folder on both sides. Blocks; an exception counts as an abnormal end.
  virtual void check(const MigrationCheckRequest& request) = 0;
  // In place of a check that ended abnormally: a result noted "not_verified", status "unchecked".
  virtual void check_failed() = 0;
  // Writes the report into `folder` and cuts the folder back to the newest reports; the writer's
  // error text when the report could not be written.
  virtual Expected<void> write_report(const std::filesystem::path& folder) = 0;
  virtual MigrationCheckFigures figures() const = 0;
  // The result as the live progress carries it.
  virtual Json verification() const = 0;
};

}  // namespace korvanta
