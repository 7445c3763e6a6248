/*
 * Swaps a fresh job into the slot, testing and replacing under one lock.
 */
#include "jobs/job_slot.hpp"

#include <string>


namespace korvanta {

Expected<std::shared_ptr<JobState>> install_new_job(JobSlot& slot) {
  std::shared_ptr<JobState> job;
  {
    std::lock_guard lock(slot.mutex);
    if (slot.current->running.load()) return Failure(FailureKind::Other, std::string(kJobAlreadyRunning));
    job = new_job_state(JobPhase::Running);
    slot.current = job;
  }
  // Runs after the slot's lock is released; until then elapsed time reads as 0.
  mark_started(*job);
  return job;
}

}  // namespace korvanta
