// The commands of the migration runner: the run logs in the logs folder.
#include "migration/migration_commands.hpp"

#include <chrono>

#include "common/errors.hpp"
#include "common/record_reader.hpp"
#include "migration/diag.hpp"

namespace korvanta {
namespace {

// Asks for the job's lines when the command runs, so the log holds the job as it stands then. A
// failed save reaches the caller as a CommandError with the error's text; otherwise the answer is
// the path of the saved file.
Json save_run_log_command(CommandContext& ctx, const CurrentJobLines& current_job_lines) {
  auto header = ctx.record_arg("header", read_text_list);
  auto mode = ctx.string_arg("mode");
  auto body = current_job_lines();
  auto saved = save_run_log(logs_dir(), header, mode, body, std::chrono::system_clock::now());
  if (!saved) throw CommandError(saved.error());
  return saved->string();
}

// Answers null instead of raising an error when there is no text to give.
Json newest_run_log_command() {
  auto text = newest_run_log(logs_dir());
  return text ? Json(*text) : Json(nullptr);
}

Json open_logs_folder_command() {
  if (auto opened = open_logs_folder(logs_dir()); !opened) throw CommandError(opened.error());
  return nullptr;
}

}  // namespace

// The callable is moved into the save_run_log handler and lives as long as it, so whatever the
// callable refers to must outlive the returned commands.
CommandList migration_commands(CurrentJobLines current_job_lines) {
  return {
      {"save_run_log", Runs::Task,
       [lines = std::move(current_job_lines)](CommandContext& ctx) { return save_run_log_command(ctx, lines); }},
      {"newest_run_log", Runs::Task, [](CommandContext&) { return newest_run_log_command(); }},
      {"open_logs_folder", Runs::Task, [](CommandContext&) { return open_logs_folder_command(); }},
  };
}

}  // namespace korvanta
