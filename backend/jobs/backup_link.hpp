#pragma once
// The backup engine's link to the job that runs it: each ProgressUpdate of a backup run is applied
// to the job's live progress under one lock, in field order; lines go through the bounded lists.
//
// Connecting a run: start_job builds a JobBackupLink over the new job state and hands it to
// backup::run_local_export_thread on a worker of the task runtime; the run's last two calls,
// clear_running() and update(finish_with_elapsed), end the job.
#include <memory>

#include "backup/progress.hpp"
#include "jobs/job_state.hpp"

namespace korvanta {

void apply_progress_update(LiveProgress& progress, const backup::ProgressUpdate& update);

class JobBackupLink : public backup::BackupJobLink {
 public:
  explicit JobBackupLink(std::shared_ptr<JobState> job) : job_(std::move(job)) {}

  void update(const backup::ProgressUpdate& update) override;
  bool stop_requested() const override { return job_->stop_requested->load(); }
  StopToken stop_token() const override { return job_->stop_requested; }
  std::uint64_t elapsed_since_start() const override { return korvanta::elapsed_since_start(*job_); }
  void clear_running() override { job_->running.store(false); }

 private:
  std::shared_ptr<JobState> job_;
};

}  // namespace korvanta
