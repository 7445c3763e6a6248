#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace korvanta {

// A child process that a job keeps in its child slot. The process layer that starts the child
// implements it; the job code and the exit clean-up only end it.
class JobChild {
 public:
  virtual ~JobChild() = default;
  // True once the child's exit status has been collected.
  virtual bool exit_collected() const = 0;
  // Ends the process at once. Throws std::system_error when the system refuses.
  virtual void kill() = 0;
};

// The one child of a run, or none. A holder of the mutex may keep it across the wait for the
// child; the exit clean-up therefore only tries it.
struct ChildSlot {
  std::mutex mutex;
  std::unique_ptr<JobChild> child;
};

// The state of one job, shared by the commands that work on it and the workers of its run.
struct JobState {
  JobState(bool running, std::uint64_t run_number) : running(running), run_number(run_number) {}
  JobState(const JobState&) = delete;
  JobState& operator=(const JobState&) = delete;

  // Set once by a stop or at program exit and never cleared; workers keep their own handle.
  std::shared_ptr<std::atomic<bool>> stop_requested = std::make_shared<std::atomic<bool>>(false);
  // True from the start of the run until it finishes or is stopped.
  std::atomic<bool> running;
  // Which run of this process the state belongs to; the first state made is number 1.
  const std::uint64_t run_number;

  // The wall-clock start of the run, set by the job start; none for an idle state.
  std::mutex start_time_mutex;
  std::optional<std::chrono::system_clock::time_point> start_time;

  ChildSlot child_slot;
};

// A fresh job state: no stop request, no child, no start time, the next run number.
std::shared_ptr<JobState> new_job_state(bool running);

}  // namespace korvanta
