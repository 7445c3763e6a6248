#include "jobs/job_commands.hpp"

#include "jobs/job_stop.hpp"
#include "jobs/progress_answers.hpp"

namespace korvanta {

CommandList job_commands(const JobStartPlace& place) {
  JobSlot& jobs = place.jobs;
  return {
      {"start_job", Runs::Task, [place](CommandContext& ctx) { return start_job(ctx, place); }},
      {"stop_job", Runs::Task, [&jobs](CommandContext&) { return stop_current_job(jobs); }},
      {"get_live_progress", Runs::Task, [&jobs](CommandContext&) { return live_progress_answer(jobs); }},
      {"get_debug_log", Runs::Task, [&jobs](CommandContext&) { return debug_log_answer(jobs); }},
  };
}

}  // namespace korvanta
