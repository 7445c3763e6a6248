#include "jobs/job_state.hpp"

namespace korvanta {

std::shared_ptr<JobState> new_job_state(bool running) {
  static std::atomic<std::uint64_t> runs{0};
  return std::make_shared<JobState>(running, runs.fetch_add(1) + 1);
}

}  // namespace korvanta
