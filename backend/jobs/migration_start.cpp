/*
 * Prepares a migration and hands it to a worker: token files first, then the argument lists and
 * their check, the source count on a worker of its own, the started copy tool, and last the
 * runner. Each failure is returned before the runner is submitted, so none is at work after a
 * failed start. What the runner needs is moved into one RunnerTask, and the count reaches it
 * through futures, so the start waits for neither.
 */
#include "jobs/migration_start.hpp"

#include <atomic>
#include <future>

#include "jobs/migration_link.hpp"
#include "jobs/pre_job_count.hpp"
#include "jobs/sidecar_job_child.hpp"
#include "migration/bundle_paths.hpp"
#include "migration/imapsync_program.hpp"
#include "migration/migration_run.hpp"
#include "migration/source_safe.hpp"

namespace korvanta {
namespace {


// What the source holds before and during the copy, for the check of the copy.
struct SourceReadings {
  std::future<PreJobCounts> counts;
  std::shared_future<FolderSnapshots> snapshots;
};

// The count, then the reading of the counted folders, run on a worker of their own while the
// copy runs; a start that fails later lets them run to their end. The reading ends once `done`
// is set.
SourceReadings spawn_pre_job_count(TaskPool& runtime, const AccountConfig& source, const std::string& search,
                                   std::vector<std::string> folders, const FolderSearchPlan& plan, StopToken done) {
  // Shared pointers because a promise can only be moved, while the runtime's tasks must be
  // copyable.
  auto counted = std::make_shared<std::promise<PreJobCounts>>();
  auto read = std::make_shared<std::promise<FolderSnapshots>>();
  SourceReadings readings{counted->get_future(), read->get_future().share()};
  runtime.submit([counted, read, source, search, folders = std::move(folders), plan, done = std::move(done)] {
    PreJobCounts counts;
    try {
      counts = count_source_before_job(source, search, folders, plan);
      counted->set_value(counts);
    } catch (...) {
      counted->set_exception(std::current_exception());
    }
    // A try of its own, so that the second promise is settled too when the count threw; counts is
    // then still empty and names no folder to read.
    try {
      read->set_value(read_source_snapshots(source, search, counts, plan, done));
    } catch (...) {
      read->set_exception(std::current_exception());
    }
  });
  return readings;
}

bool makes_check(const JobOptions& o) { return !o.dry_run && !o.just_folder_sizes && !o.just_create_folders; }

// What the runner's task owns; held behind a pointer, as the runtime's tasks must be copyable.
struct RunnerTask {
  MigrationRun run;
  SidecarLines lines;
  JobMigrationLink link;
  JobMigrationCheck check;
};

MigrationReportParts report_parts(const JobRequest& r) {
  return {r.locale, r.type, r.source.email, r.destination->email, r.destination->imap_host};
}

}  // namespace

Expected<void> start_migration(const JobStartPlace& place, const JobRequest& r, const CheckedJob& checked,
                               std::shared_ptr<JobState> job) {
  if (!r.destination) return Failure(FailureKind::InvalidInput, std::string(kDestinationRequired));
  auto tokens = write_token_files(imapsync_tmp_dir(), r.source, *r.destination);
  if (!tokens) return tokens.failure();
  register_exit_cleanup(tokens->files, place.exit_cleanup);

  JobOptions options = r.options;
  options.exclude_folders = checked.exclude_folders;
  ImapsyncArgs args = build_imapsync_args(tokens->source, tokens->destination, options);
  if (auto safe = check_source_safe_args(args); !safe) return safe;
  auto all_mail = options.just_folder_sizes ? std::nullopt : checked.all_mail_folder;
  auto gmail_args = build_gmail_archive_command(all_mail, tokens->source, tokens->destination, options);
  if (gmail_args)
    if (auto safe = check_source_safe_args(*gmail_args); !safe) return safe;

  std::string search = build_imapsync_search(options, r.source.imap_host);
  auto plan = gmail_archive_plan(search, all_mail);
  std::optional<SourceReadings> readings;
  // One flag for two holders: the reading of the source takes it as its stop token and the run
  // receives it, so setting it ends the reading.
  auto checked_copy = std::make_shared<std::atomic<bool>>(false);
  if (makes_check(options)) {
    // An empty list makes the count take every listed folder but the aggregate ones, so a full
    // copy drops the selection.
    auto folders = options.full_mailbox_copy ? std::vector<std::string>{} : options.include_folders;
    readings = spawn_pre_job_count(place.runtime, r.source, search, std::move(folders), plan, checked_copy);
  }

  ImapsyncProgram program = imapsync_program();
  // Put in front only after check_source_safe_args has seen the list, which therefore judges the
  // built arguments alone.
  args.insert(args.begin(), program.args.begin(), program.args.end());
  PasswordEnv env = set_password_env(r.source, *r.destination);
  auto started = start_sidecar(program.program, args, env, program.working_dir);
  if (!started) return started.failure();
  // In the slot before the runner is submitted, since collect_child looks for the child there and
  // gives nullopt for an empty slot.
  store_sidecar_child(*job, std::move(started->child));

  // search and plan are moved away here, so the count, whose task holds copies of both, has to be
  // spawned above.
  MigrationRun run{std::move(tokens->files), r.source, *r.destination, options, std::move(env), std::move(gmail_args),
                   std::move(plan), std::move(search), std::nullopt, {}, std::move(checked_copy)};
  if (readings) {
    run.pre_job_count = std::move(readings->counts);
    run.source_snapshots = readings->snapshots;
  }
  auto task = std::make_shared<RunnerTask>(
      RunnerTask{std::move(run), std::move(started->lines), JobMigrationLink(job), JobMigrationCheck(report_parts(r))});
  place.runtime.submit([task, job] {
    // Moves the run and the lines out of the shared task, so this can be run only once.
    run_job_worker(*job, [&] { run_migration_job(std::move(task->run), std::move(task->lines), task->link, task->check); });
  });
  return {};
}

}  // namespace korvanta
