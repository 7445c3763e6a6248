/*
 * Creates job states, keeps their clock and closes their runs. A worker runs inside
 * run_job_worker, which turns an escaped exception into an error of the job and then calls
 * finish_run. A worker that returns normally is not closed here and must have ended its run
 * itself.
 */
#include "jobs/job_state.hpp"

#include <exception>
#include <string>

namespace korvanta {

std::shared_ptr<JobState> new_job_state(JobPhase phase) {
  // Idle states use up numbers too: if a slot's idle state is number 1, its first job is number 2.
  static std::atomic<std::uint64_t> runs{0};
  return std::make_shared<JobState>(phase == JobPhase::Running, runs.fetch_add(1) + 1);
}

void mark_started(JobState& job) {
  std::lock_guard lock(job.start_time_mutex);
  job.start_time = std::chrono::system_clock::now();
}

std::uint64_t elapsed_since_start(JobState& job) {
  std::lock_guard lock(job.start_time_mutex);
  if (!job.start_time) return 0;
  auto now = std::chrono::system_clock::now();
  // The wall clock can be set back during a run; the negative difference would become a huge
  // unsigned number.
  if (now < *job.start_time) return 0;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now - *job.start_time).count());
}

void finish_run(JobState& job) {
  job.running.store(false);
  job.progress->update([&](LiveProgress& p) {
    // Takes the start time's lock while the progress lock is held, which is the order the header
    // sets.
    raise_elapsed(p, elapsed_since_start(job));
    p.finished = true;
  });
}

namespace {

std::string escaped_text() {
  try {
    // Rethrows the exception being handled, so this may only be called from within a catch block;
    // elsewhere it would terminate the program.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void run_job_worker(JobState& job, const std::function<void()>& worker) {
  try {
    worker();
  } catch (...) {
    std::string text = "Internal error: " + escaped_text();
    job.progress->update([&](LiveProgress& p) {
      // Appended directly, so the text that explains the failure is kept even when 500 errors are
      // already stored.
      p.errors.push_back(text);
      push_log_line(p, "ERROR: " + text);
      push_log_line(p, "Job completed with errors.");
    });
    finish_run(job);
  }
}

}  // namespace korvanta
