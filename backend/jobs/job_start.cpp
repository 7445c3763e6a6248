/*
 * Takes a job request through its checks, puts a new job state in the slot and hands the work to a
 * worker. The checks come before the swap, so a request they refuse leaves the current job and its
 * progress untouched. After the swap a guard clears the running flag on every failed exit, until
 * the worker has taken over. Migrations branch off to start_migration; the other types run the
 * backup engine through a JobBackupLink.
 */
#include "jobs/job_start.hpp"

#include "archives/written_paths.hpp"
#include "backup/backup_dir.hpp"
#include "backup/backup_run.hpp"
#include "jobs/backup_link.hpp"
#include "jobs/migration_start.hpp"
#include "jobs/preflight_match.hpp"
#include "mail/search_criteria.hpp"
#include "preflight/write_probe.hpp"
#include "verification/backup_copy_check.hpp"

namespace korvanta {
namespace {

// Clears the new job's running flag unless the job was handed to its worker: a start that fails
// after the swap leaves an idle state in the slot.
class StartGuard {
 public:
  explicit StartGuard(JobState& job) : job_(job) {}
  ~StartGuard() {
    // Also reached when an exception leaves start_job, so a throw during the start cannot block
    // later jobs either.
    if (!handed_over_) job_.running.store(false);
  }
  StartGuard(const StartGuard&) = delete;
  StartGuard& operator=(const StartGuard&) = delete;
  void hand_over() { handed_over_ = true; }

 private:
  JobState& job_;
  bool handed_over_ = false;
};

backup::BackupJob backup_job(const JobRequest& r, const CheckedJob& checked) {
  backup::BackupJob job;
  job.source = r.source;
  // The caller must have checked that a local destination is present.
  job.destination = *r.local_destination;
  job.type = r.type;
  job.include_folders = checked.backup_folders;
  job.exclude_folders = local_export_excludes(checked.exclude_folders);
  job.dry_run = r.options.dry_run;
  job.skip_spam_junk_trash = r.options.skip_spam_junk_trash;
  job.plan = job_search_plan(r.options, r.source);
  job.locale = r.locale;
  job.limits = backup::RateLimits{r.options.max_messages_per_second, r.options.max_transfer_rate_kbps};
  return job;
}

// The backup folder the engine will write into, chosen once: for the register of folders written
// in this run, and handed to the run.
void choose_backup_dir(WrittenPaths& written_paths, backup::BackupJob& job) {
  job.chosen_dir = backup::resolve_backup_dir(job.dir_choice());
  // An empty result is passed on to the run as it is, and nothing is registered.
  if (job.chosen_dir) remember_written_path(written_paths, *job.chosen_dir);
}

Expected<void> start_local_export(const JobStartPlace& place, const JobRequest& r, const CheckedJob& checked,
                                  std::shared_ptr<JobState> job) {
  if (!r.local_destination) return Failure(FailureKind::InvalidInput, std::string(kLocalDestinationRequired));
  auto run = backup_job(r, checked);
  // A dry run chooses no folder here and so leaves the register of written folders unchanged.
  if (!run.dry_run) choose_backup_dir(place.written_paths, run);
  // Must be built before the task below moves `job` away. The link keeps its own handle, so the
  // state outlives a later replacement in the slot.
  auto link = std::make_shared<JobBackupLink>(job);
  place.runtime.submit([run = std::move(run), link, job = std::move(job)] {
    // An exception from the check or the engine ends up in the job's errors and closes the run,
    // instead of leaving it marked as running.
    run_job_worker(*job, [&] {
      BackupCopyCheck check;
      backup::run_local_export_thread(run, *link, &check);
    });
  });
  return {};
}

}  // namespace

Expected<std::uint64_t> start_job(const JobRequest& request, const JobStartPlace& place) {
  for (const auto& date : {request.options.date_filter_after, request.options.date_filter_before})
    if (auto valid = validate_date_filter(date); !valid) return valid.failure();
  auto destination = destination_key(request.type, request.destination ? &*request.destination : nullptr,
                                     request.local_destination ? &*request.local_destination : nullptr);
  auto checked = check_against_preflight(place.preflight.get().get(), request.source, destination, request.options);
  if (!checked) return checked.failure();
  // A missing local destination is passed over here; start_local_export refuses it if the start
  // gets that far.
  if (request.type != JobType::Migration && request.local_destination)
    if (auto blocker = backup_folder_blocker(request.local_destination->folder_path))
      return Failure(FailureKind::Other, *blocker);
  auto job = install_new_job(place.jobs);
  if (!job) return job.failure();
  // Declared right after the swap, because from here on an early return would otherwise leave a
  // running job without a worker.
  StartGuard guard(**job);
  auto started = request.type == JobType::Migration ? start_migration(place, request, *checked, *job)
                                                    : start_local_export(place, request, *checked, *job);
  if (!started) return started.failure();
  // From here the flag is the worker's to clear. Without this call the guard would clear it on
  // return, and a second job could start beside the first.
  guard.hand_over();
  return (*job)->run_number;
}

}  // namespace korvanta
