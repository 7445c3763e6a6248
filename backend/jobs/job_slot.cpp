#include "jobs/job_slot.hpp"

#include <string>

#include "common/errors.hpp"

namespace korvanta {

std::shared_ptr<JobState> install_new_job(JobSlot& slot) {
  std::shared_ptr<JobState> job;
  {
    std::lock_guard lock(slot.mutex);
    if (slot.current->running.load()) throw CommandError(std::string(kJobAlreadyRunning));
    job = new_job_state(true);
    slot.current = job;
  }
  mark_started(*job);
  return job;
}

}  // namespace korvanta
