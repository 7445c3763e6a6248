#include "jobs/job_stop.hpp"

#include <fmt/format.h>

#include <system_error>

namespace korvanta {
namespace {

// Ends the child in the slot and takes it out; false when the slot is empty.
Expected<bool> end_child(ChildSlot& slot) {
  if (!slot.child) return false;
  try {
    if (!slot.child->exit_collected()) slot.child->kill();
    slot.child->wait();
  } catch (const std::system_error& e) {
    return Failure(FailureKind::Other, fmt::format("Failed to stop job: {}", e.what()));
  }
  slot.child.reset();
  return true;
}

}  // namespace

Expected<Json> stop_current_job(JobSlot& jobs, std::optional<std::uint64_t> run_number) {
  auto job = jobs.job();
  if (run_number && *run_number != job->run_number) return Json(nullptr);
  job->stop_requested->store(true);
  std::lock_guard slot(job->child_slot.mutex);
  auto ended = end_child(job->child_slot);
  if (!ended) return ended.failure();
  bool child_ended = *ended;
  bool running = job->running.load();
  bool stopped_something = child_ended || running;
  if (stopped_something && !job->stop_logged.exchange(true))
    job->progress->update([](LiveProgress& p) { push_log_line(p, std::string(kJobStoppedLine)); });
  if (!running) finish_run(*job);
  return stopped_something ? Json(kJobStoppedLine) : Json(nullptr);
}

void store_sidecar_child(JobState& job, std::unique_ptr<JobChild> child) {
  std::lock_guard lock(job.child_slot.mutex);
  job.child_slot.child = std::move(child);
  auto& stored = *job.child_slot.child;
  if (!job.stop_requested->load() || stored.exit_collected()) return;
  try {
    stored.kill();
  } catch (const std::system_error&) {
    // The child stays in the slot, where stop_job or the exit clean-up ends it.
  }
}

}  // namespace korvanta
