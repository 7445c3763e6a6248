#include "jobs/job_slot.hpp"

#include <string>

#include "common/errors.hpp"

namespace korvanta {

std::shared_ptr<JobState> install_new_job(AppState& state) {
  std::shared_ptr<JobState> job;
  {
    std::lock_guard lock(state.current_job_mutex);
    if (state.current_job->running.load()) throw CommandError(std::string(kJobAlreadyRunning));
    job = new_job_state(true);
    state.current_job = job;
  }
  mark_started(*job);
  return job;
}

}  // namespace korvanta
