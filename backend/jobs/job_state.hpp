#pragma once
// The state of the one current job, shared by the commands that work on it and the workers of its
// run. AppState holds the current one; a worker keeps its own handle until it ends.
//
// Lock order: child_slot, then progress, then start_time. `running` and `stop_requested` are
// atomics read without a lock.
//
// A worker of a run (the backup engine, the migration runner) reports through `progress` and ends
// with finish_run: until then the job counts as running, also after a stop, so that no second job
// starts while the first one still writes.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "jobs/live_progress.hpp"

namespace korvanta {

// A child process that a job keeps in its child slot. The process layer that starts the child
// implements it; the job code and the exit clean-up only end it.
class JobChild {
 public:
  virtual ~JobChild() = default;
  // True once the child's exit status has been collected.
  virtual bool exit_collected() const = 0;
  // Ends the process at once; a process that has already ended is no failure. Throws
  // std::system_error when the system refuses.
  virtual void kill() = 0;
  // Waits until the process has exited and collects its status; at once when already collected.
  // Throws std::system_error when the wait cannot be made.
  virtual void wait() = 0;
};

// The one child of a run, or none. A holder of the mutex may keep it across the wait for the
// child; the exit clean-up therefore only tries it.
struct ChildSlot {
  std::mutex mutex;
  std::unique_ptr<JobChild> child;
};

struct JobState {
  JobState(bool running, std::uint64_t run_number) : running(running), run_number(run_number) {}
  JobState(const JobState&) = delete;
  JobState& operator=(const JobState&) = delete;

  // Set once by a stop or at program exit and never cleared; workers keep their own handle.
  std::shared_ptr<std::atomic<bool>> stop_requested = std::make_shared<std::atomic<bool>>(false);
  // True from the job start until its worker has ended (or the start failed).
  std::atomic<bool> running;
  // Which run of this process the state belongs to; the first state made is number 1.
  const std::uint64_t run_number;

  // The wall-clock start of the run, set by the job start; none for an idle state.
  std::mutex start_time_mutex;
  std::optional<std::chrono::system_clock::time_point> start_time;

  ChildSlot child_slot;

  // The live progress; workers may hold it alone.
  std::shared_ptr<SharedProgress> progress = std::make_shared<SharedProgress>();

  // Whether stop_job has already logged its stop line for this job.
  std::atomic<bool> stop_logged{false};
};

// Whether a fresh job state is taken by a job that starts now or stands for no job.
enum class JobPhase { Idle, Running };

// A fresh job state: no stop request, no child, no start time, an empty progress record and the
// next run number.
std::shared_ptr<JobState> new_job_state(JobPhase phase);

// Sets the start time to now.
void mark_started(JobState& job);

// Whole seconds since the start time; 0 without one or when the clock now lies before it.
std::uint64_t elapsed_since_start(JobState& job);

// The closing step of a run: `running` is cleared, then the elapsed time is raised one last time
// and the record marked finished, so that whoever sees the finish can start the next job at once.
void finish_run(JobState& job);

// Runs the worker of a run. An exception that escapes it ends the job there, as failed: its text
// becomes the job's error and the run is closed with finish_run.
void run_job_worker(JobState& job, const std::function<void()>& worker);

}  // namespace korvanta
