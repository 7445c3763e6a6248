#include "jobs/job_start.hpp"
#include "jobs/job_stop.hpp"
#include "jobs/progress_answers.hpp"
#include "shell/app.hpp"
#include "shell/command_lists.hpp"

namespace korvanta {

CommandList job_commands() {
  return {
      {"start_job", Runs::Task, start_job},
      {"stop_job", Runs::Task, [](CommandContext& ctx) { return stop_current_job(ctx.app().state()); }},
      {"get_live_progress", Runs::Task, [](CommandContext& ctx) { return live_progress_answer(ctx.app().state()); }},
      {"get_debug_log", Runs::Task, [](CommandContext& ctx) { return debug_log_answer(ctx.app().state()); }},
  };
}

}  // namespace korvanta
