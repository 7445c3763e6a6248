// The pre-flight check command: tests the local destination folder, runs the checks and keeps
// the report as the last pre-flight, which the job start holds the job against.
#include <fmt/format.h>

#include <memory>
#include <mutex>

#include "common/disk_space.hpp"
#include "common/errors.hpp"
#include "mail/imap_error.hpp"
#include "mail/preflight_checks.hpp"
#include "mail/preflight_json.hpp"
#include "mail/preflight_write_test.hpp"
#include "shell/app.hpp"
#include "shell/command.hpp"
#include "shell/command_lists.hpp"

namespace korvanta {
namespace {

PreflightRequest read_preflight_request(const CommandContext& ctx) {
  PreflightRequest r;
  r.source = parse_account_config(ctx, "source");
  auto destination = read_optional_account(ctx, "destination");
  r.local_destination = read_local_destination(ctx);
  r.job_type = read_job_type(ctx);
  // With no destination account given, an empty one takes its place, so the checks receive an
  // account in either case.
  r.destination = destination ? std::move(*destination) : empty_destination_account();
  return r;
}

// Mail errors leave with their own type, while other standard exceptions become a CommandError
// that carries their text. The MailError handler stands first so that the general one cannot take
// its errors.
PreflightResult checked(const PreflightRequest& request) {
  try {
    return preflight_checks(request);
  } catch (const MailError&) {
    throw;
  } catch (const std::exception& e) {
    throw CommandError(fmt::format("Preflight thread failed: {}", e.what()));
  }
}

void remember(AppState& state, const AccountConfig& source, const PreflightResult& report) {
  // Built before the lock is taken, so copying the report does not hold up others waiting for the
  // mutex.
  auto snapshot = std::make_shared<const PreflightSnapshot>(PreflightSnapshot{account_key(source), report});
  std::lock_guard lock(state.last_preflight_mutex);
  state.last_preflight = std::move(snapshot);
}

Json run_preflight(CommandContext& ctx) {
  PreflightRequest request = read_preflight_request(ctx);
  std::optional<bool> writable;
  // writable gets a value exactly when there is a local destination, the same condition under
  // which it is dereferenced below.
  if (request.local_destination) writable = destination_folder_writable(request.local_destination->folder_path);
  PreflightResult report = checked(request);
  // For a local destination, the folder's own results replace what the checks left in these three
  // fields. This has to come before remember, so that the stored report equals the returned one.
  if (request.local_destination) {
    report.destination_reachable = *writable;
    report.auth_mode_destination = "local";
    report.destination_free_bytes = available_space(request.local_destination->folder_path);
  }
  // Reached only when nothing above threw, so a failed run leaves the previous snapshot in place.
  remember(ctx.app().state(), request.source, report);
  return to_json(report);
}

}  // namespace

CommandList preflight_commands() { return {{"run_preflight", Runs::Task, run_preflight}}; }

}  // namespace korvanta
