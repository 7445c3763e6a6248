/*
 * Reads the current job's progress for the page, each time inside one update, and returns copies
 * or JSON rather than the progress itself.
 */
#include "jobs/progress_answers.hpp"

namespace korvanta {

Json live_progress_answer(JobSlot& slot) {
  auto job = slot.job();
  return job->progress->update([&](LiveProgress& p) {
    // Once the job is finished, its elapsed time stays as it was left.
    if (!p.finished) raise_elapsed(p, elapsed_since_start(*job));
    return live_progress_json(p);
  });
}

Json debug_log_answer(JobSlot& slot) {
  auto progress = slot.job()->progress;
  auto lines = progress->update([](LiveProgress& p) { return p.debug_log.copy(); });
  return Json(std::move(lines));
}

std::vector<std::string> run_log_lines(JobSlot& slot) {
  auto progress = slot.job()->progress;
  return progress->update([](LiveProgress& p) { return p.debug_log.size() ? p.debug_log.copy() : p.log_lines.copy(); });
}

}  // namespace korvanta
