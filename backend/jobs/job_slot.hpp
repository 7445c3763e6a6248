#pragma once
// The slot of the current job: one job at a time.
#include <memory>
#include <mutex>
#include <string_view>

#include "common/expected.hpp"
#include "jobs/job_state.hpp"

namespace korvanta {

inline constexpr std::string_view kJobAlreadyRunning = "A job is already running.";

struct JobSlot {
  // The mutex is held only to read or replace the handle.
  std::mutex mutex;
  // The current job, an idle one until the first start.
  std::shared_ptr<JobState> current = new_job_state(JobPhase::Idle);

  std::shared_ptr<JobState> job() {
    std::lock_guard lock(mutex);
    return current;
  }
};

// Replaces the current job by a fresh running one and sets its start time; fails with
// kJobAlreadyRunning while the current one runs (a stopped job runs until its worker has ended).
// Of two starts at the same moment exactly one gets the slot.
Expected<std::shared_ptr<JobState>> install_new_job(JobSlot& slot);

}  // namespace korvanta
