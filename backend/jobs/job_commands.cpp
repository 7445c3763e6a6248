/*
 * Turns the page's job commands into calls on the job slot and the start place. Arguments are read
 * into typed records first, then the start or stop runs, and a failure it returns is thrown as a
 * CommandError. The two progress commands take no arguments and answer from the slot alone.
 */
#include "jobs/job_commands.hpp"

#include "common/errors.hpp"
#include "common/record_reader.hpp"
#include "jobs/job_stop.hpp"
#include "jobs/progress_answers.hpp"

namespace korvanta {

JobRequest read_job_request(const CommandContext& ctx) {
  JobRequest r;
  r.source = ctx.record_arg("source", read_account_config);
  r.destination = ctx.optional_record_arg("destination", read_account_config);
  r.local_destination = ctx.optional_record_arg("localDestination", read_local_destination_config);
  r.type = ctx.record_arg("jobType", read_job_type_word);
  r.options = ctx.record_arg("options", read_job_options_record);
  r.locale = ctx.optional_string_arg("locale").value_or("en");
  return r;
}

namespace {

// start_job: answers {"runNumber": n}.
Json start_job_command(CommandContext& ctx, const JobStartPlace& place) {
  auto started = start_job(read_job_request(ctx), place);
  if (!started) throw CommandError(started.failure());
  return Json{{"runNumber", *started}};
}

// stop_job: the stop line, or null when nothing was stopped.
Json stop_job_command(CommandContext& ctx, JobSlot& jobs) {
  // Without a run number the stop applies to whichever job is current.
  auto stopped = stop_current_job(jobs, ctx.optional_record_arg("runNumber", read_u64));
  if (!stopped) throw CommandError(stopped.failure());
  return std::move(*stopped);
}

}  // namespace

CommandList job_commands(const JobStartPlace& place) {
  // A reference to the slot itself, so the handlers stay valid after this function returns as long
  // as the slot lives. The start handler copies `place`, whose reference members must outlive the
  // command list too.
  JobSlot& jobs = place.jobs;
  return {
      {"start_job", Runs::Task, [place](CommandContext& ctx) { return start_job_command(ctx, place); }},
      {"stop_job", Runs::Task, [&jobs](CommandContext& ctx) { return stop_job_command(ctx, jobs); }},
      {"get_live_progress", Runs::Task, [&jobs](CommandContext&) { return live_progress_answer(jobs); }},
      {"get_debug_log", Runs::Task, [&jobs](CommandContext&) { return debug_log_answer(jobs); }},
  };
}

}  // namespace korvanta
