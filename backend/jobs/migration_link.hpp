#pragma once
// The migration runner's link to the job that runs it and to the check of its copy: the progress
// view over the job's live progress, the child slot, the end of the job; the check through
// verification's count and report writer.
//
// Connecting a run: start_job builds a JobMigrationLink over the new job state and a
// JobMigrationCheck for the job's report and hands both with the run to run_migration_job on a
// worker of the task runtime.
#include <filesystem>
#include <memory>
#include <string>

#include "jobs/job_state.hpp"
#include "migration/migration_ports.hpp"
#include "model/job_type.hpp"
#include "verification/verification_result.hpp"

namespace korvanta {

inline constexpr std::size_t kMigrationReportsKept = 20;

class JobMigrationLink : public MigrationJobLink {
 public:
  explicit JobMigrationLink(std::shared_ptr<JobState> job) : job_(std::move(job)) {}

  void with_progress(const std::function<void(RunProgress&)>& change) override;
  bool stop_requested() const override { return job_->stop_requested->load(); }
  void store_child(SidecarChild child) override;
  std::optional<ToolEnd> collect_child(std::chrono::milliseconds grace) override;
  void finish() override { finish_run(*job_); }

 private:
  std::shared_ptr<JobState> job_;
};

// What the report of a migration names besides its result.
struct MigrationReportParts {
  std::string locale;
  JobType job_type = JobType::Migration;
  std::string source_email;
  std::string destination_email;
  std::string destination_host;
};

class JobMigrationCheck : public MigrationCopyCheck {
 public:
  explicit JobMigrationCheck(MigrationReportParts parts) : parts_(std::move(parts)) {}

  void check(const MigrationCheckRequest& request) override;
  void check_failed() override;
  Expected<void> write_report(const std::filesystem::path& folder) override;
  MigrationCheckFigures figures() const override;
  Json verification() const override { return to_json(result_); }

 private:
  MigrationReportParts parts_;
  VerificationResult result_;
};

// Deletes the reports of the folder that sort first by the time stamp in their names (then by
// path) until `keep` are left; other files stay. Every failure is passed over.
void prune_migration_reports(const std::filesystem::path& folder, std::size_t keep);

}  // namespace korvanta
