#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "jobs/job_state.hpp"

namespace korvanta {

struct PreflightSnapshot;

// A list of paths behind a blocking mutex, shared by handle so holders outlive a state lookup.
struct SharedPathList {
  std::mutex mutex;
  std::vector<std::filesystem::path> paths;
};

struct AppState {
  // The current job, an idle one until the first start; the mutex is held only to read or
  // replace the handle.
  std::mutex current_job_mutex;
  std::shared_ptr<JobState> current_job = new_job_state(false);

  // The last pre-flight check, or null. The lock may be held across waits.
  std::mutex last_preflight_mutex;
  std::shared_ptr<const PreflightSnapshot> last_preflight;

  std::shared_ptr<std::atomic<bool>> quit_confirmed = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> unsaved_job = std::make_shared<std::atomic<bool>>(false);

  std::shared_ptr<SharedPathList> written_paths = std::make_shared<SharedPathList>();
  std::shared_ptr<SharedPathList> exit_cleanup = std::make_shared<SharedPathList>();

  std::shared_ptr<JobState> job() {
    std::lock_guard lock(current_job_mutex);
    return current_job;
  }
};

// Archive paths waiting for the main window's page, oldest first, exactly as they were given.
struct OpenedFiles {
  std::mutex mutex;
  std::vector<std::string> paths;
};

}  // namespace korvanta
