/*
 * Ties a migration run to its job and to the check of its copy. Progress changes go through the
 * job's live progress, and the child is taken out of the job's slot to learn how it ended. On the
 * check side, check or check_failed fills the one result_ that write_report, figures and
 * verification then read, so one of the two comes first.
 */
#include "jobs/migration_link.hpp"

#include <algorithm>

#include "jobs/sidecar_job_child.hpp"
#include "verification/migration_check.hpp"
#include "verification/report_document.hpp"
#include "verification/report_file.hpp"

namespace korvanta {

namespace fs = std::filesystem;

void JobMigrationLink::with_progress(const std::function<void(RunProgress&)>& change) {
  job_->progress->update([&](LiveProgress& p) {
    RunProgress view{p.current_folder, p.processed_messages, p.total_messages, p.transferred_bytes,
                     p.would_copy_messages, p.copied_messages, p.log_lines,    p.debug_log,        p.warnings,
                     p.errors,         p.verification};
    change(view);
  });
}

void JobMigrationLink::store_child(SidecarChild child) { store_sidecar_child(*job_, std::move(child)); }

// Takes the child out under the slot's lock but waits for its end after the lock is released, so
// others who need the slot are not held up for the whole grace time. The slot is empty afterwards:
// a second call, like a child of another kind, gives nullopt.
std::optional<ToolEnd> JobMigrationLink::collect_child(std::chrono::milliseconds grace) {
  std::unique_ptr<JobChild> child;
  {
    std::lock_guard lock(job_->child_slot.mutex);
    child = std::move(job_->child_slot.child);
  }
  auto* sidecar = dynamic_cast<SidecarJobChild*>(child.get());
  if (!sidecar) return std::nullopt;
  return wait_for_tool_end(sidecar->sidecar(), grace);
}

void JobMigrationCheck::check(const MigrationCheckRequest& r) {
  MigrationCheckInput input{r.summary.not_on_destination, r.summary.detected_errors, r.summary.cross_duplicates,
                            r.source, r.destination, {}, r.search, r.start_counts, r.folder_searches};
  for (const auto& pair : r.folder_pairs) {
    input.folder_pairs.emplace_back(pair.source, pair.destination);
    if (pair.copied > 0) input.copied_from.insert(pair.source);
  }
  input.never_announced = r.never_announced;
  input.tool_unconnected = r.tool_unconnected;
  input.listing = r.listing;
  input.source_snapshots = r.source_snapshots;
  result_ = count_messages_task(input);
}

// Replaces the whole result, so no figure of an earlier check stays beside the note.
void JobMigrationCheck::check_failed() {
  result_ = VerificationResult{};
  result_.kind = "migration";
  result_.note = "not_verified";
  summarize_verification(result_);
}

Expected<void> JobMigrationCheck::write_report(const fs::path& folder) {
  ReportContext context{parts_.locale, parts_.job_type, parts_.source_email,
                        mask_email(parts_.destination_email) + " (" + parts_.destination_host + ")",
                        std::chrono::system_clock::now()};
  auto written = write_verification_report(result_, folder, context);
  // Pruned after the write, so that the new report counts among those kept, and before the failure
  // is returned, so a failed write still prunes.
  prune_migration_reports(folder, kMigrationReportsKept);
  if (!written) return written.failure();
  return {};
}

MigrationCheckFigures JobMigrationCheck::figures() const {
  return {result_.present, result_.expected, result_.missing, result_.new_during_run, result_.status};
}

void prune_migration_reports(const fs::path& folder, std::size_t keep) {
  std::vector<std::pair<std::string, fs::path>> reports;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (auto report = parse_report_file_name(it->path())) reports.push_back(std::move(*report));
  std::sort(reports.begin(), reports.end());
  // With 23 reports and 20 to keep, indexes 0 to 2 go. Adding keep to i instead of subtracting it
  // from the size keeps a folder of 5 reports from wrapping below zero.
  for (std::size_t i = 0; i + keep < reports.size(); ++i) fs::remove(reports[i].second, ec);
}

}  // namespace korvanta
