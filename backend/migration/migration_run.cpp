#include "migration/migration_run.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "common/failure_text.hpp"
#include "common/utf8.hpp"
#include "mail/secret_mask.hpp"
#include "migration/diag.hpp"
#include "migration/imapsync_program.hpp"

namespace korvanta {
namespace {

// One pass's offsets into the job's counts and its closing figures.
struct Pass {
  std::uint64_t message_base = 0;
  std::uint64_t byte_base = 0;
  ImapsyncSummary summary;
  bool unconnected = false;  // the tool ended for a side it could not reach or sign in to
};

// The job's secrets in every form the copy tool or a server may repeat them: both accounts' as the
// program's own client sends them, and the XOAUTH2 strings the tool makes with the user name.
SecretMask job_secret_mask(const AccountConfig& source, const AccountConfig& destination) {
  std::vector<AccountConfig> accounts = {source, destination};
  for (AccountConfig account : {source, destination}) {
    account.email = account.username;
    accounts.push_back(std::move(account));
  }
  return SecretMask(accounts);
}

// Once the job is stopped its visible log ends with the stop's line. The lines the tool wrote
// before it was ended are still read: they count, and reach the debug log, but no longer the
// visible one. The stop is asked under the progress lock, which stop_job takes to add its line.
void apply_line(MigrationJobLink& link, const std::string& line, const Pass& pass, std::vector<FolderPair>& pairs,
                const ShownText& shown) {
  link.with_progress([&](RunProgress& p) {
    if (!link.stop_requested()) return handle_imapsync_line(p, line, pairs, pass.message_base, pass.byte_base, shown);
    RollingLog unseen{1, 1};
    RunProgress quiet{p.current_folder, p.processed_messages, p.total_messages, p.transferred_bytes,
                      p.would_copy_messages, p.copied_messages, unseen, p.debug_log, p.warnings, p.errors, p.verification};
    handle_imapsync_line(quiet, line, pairs, pass.message_base, pass.byte_base, shown);
  });
}

// Every line read as the tool wrote it, summed up and applied to the progress; what of it is shown
// or logged has the secrets' echoes masked: the tool's own by their place in the line first, then
// a server's (inside its words) wherever they stand.
void read_output(SidecarLines& lines, MigrationJobLink& link, Pass& pass, std::vector<FolderPair>& pairs,
                 const SecretMask& mask) {
  ShownText shown = [&mask](std::string_view text) { return mask.apply(redact_log_line(text)); };
  while (auto line = next_sidecar_line(lines)) {
    std::string text = utf8_lossy(*line);
    track_sync_summary(pass.summary, text);
    apply_line(link, text, pass, pairs, shown);
  }
}

std::size_t error_count(MigrationJobLink& link) {
  std::size_t count = 0;
  link.with_progress([&](RunProgress& p) { count = p.errors.size(); });
  return count;
}

// A copy whose server went away is no copy with errors: its error carries the lost server's code.
void report_lost_server(MigrationJobLink& link) {
  std::string text = failure_text(Failure(FailureKind::ServerLost, "the copy tool lost its connection to a server"));
  link.with_progress([&](RunProgress& p) {
    push_error(p, text);
    p.log_lines.push("✗ " + text);
  });
}

// A pass from its started child to the child's end. A tool that failed without an error line of
// its own gets one from its exit status, unless the job was stopped.
void run_pass(SidecarLines lines, MigrationJobLink& link, Pass& pass, std::vector<FolderPair>& pairs,
              const SecretMask& mask) {
  std::size_t errors_before = error_count(link);
  read_output(lines, link, pass, pairs, mask);
  auto end = link.collect_child(kToolExitGrace);
  if (!end || link.stop_requested()) return;
  if (end->exit_code == kToolLostServerExit && !end->signal) return report_lost_server(link);
  pass.unconnected = ended_unconnected(*end);
  auto text = silent_failure_text(*end);
  if (!text) return;
  link.with_progress([&](RunProgress& p) {
    if (p.errors.size() != errors_before) return;
    push_error(p, *text);
    p.log_lines.push("✗ " + *text);
  });
}

void gmail_pass(MigrationRun& run, MigrationJobLink& link, Pass& pass, std::vector<FolderPair>& pairs,
                const SecretMask& mask) {
  link.with_progress([&](RunProgress& p) {
    p.log_lines.push(fmt::format("Gmail: copying mail archived without a label to \"{}\" …", gmail_archive_folder(run.options)));
    pass.message_base = p.processed_messages;
    pass.byte_base = p.transferred_bytes;
  });
  ImapsyncProgram program = imapsync_program();
  std::vector<std::string> args = program.args;
  args.insert(args.end(), run.gmail_args->begin(), run.gmail_args->end());
  auto started = start_sidecar(program.program, args, run.environment, program.working_dir);
  if (!started) {
    link.with_progress([&](RunProgress& p) {
      p.errors.push_back(started.error());
      p.log_lines.push("✗ " + started.error());
    });
    return;
  }
  link.store_child(std::move(started->child));
  run_pass(std::move(started->lines), link, pass, pairs, mask);
}

std::map<std::string, std::uint64_t> pre_job_counts(MigrationRun& run) {
  try {
    return run.pre_job_count->get();
  } catch (...) {
    return {};
  }
}

// The reading of the source made during the copy, waited on when the check asks for it; an empty
// map when it failed.
std::function<FolderSnapshots()> kept_snapshots(const MigrationRun& run) {
  if (!run.source_snapshots) return {};
  return [kept = *run.source_snapshots] {
    try {
      return kept.get();
    } catch (...) {
      return FolderSnapshots{};
    }
  };
}

// Where the tool announced fewer folders than its plan held, the counted folders it neither named
// nor leaves out by the job's exclusions: those it never reached. An exclusion the program cannot
// read as a pattern leaves nothing out.
std::vector<std::string> never_announced(const MigrationRun& run, const ImapsyncSummary& summary,
                                         const std::vector<FolderPair>& pairs,
                                         const std::map<std::string, std::uint64_t>& counted) {
  if (summary.folders_announced >= summary.folders_planned) return {};
  std::vector<std::unique_ptr<Pattern>> exclusions;
  for (const std::string& expression : folder_exclusions(run.options))
    if (auto pattern = Pattern::compiled(expression)) exclusions.push_back(std::move(pattern));
  std::vector<std::string> out;
  for (const auto& [name, count] : counted) {
    bool named = std::any_of(pairs.begin(), pairs.end(), [&](const FolderPair& p) { return p.source == name; });
    bool left_out = std::any_of(exclusions.begin(), exclusions.end(), [&](const auto& p) { return p->found_in(name); });
    if (!named && !left_out) out.push_back(name);
  }
  return out;
}

void check_copy(MigrationRun& run, MigrationJobLink& link, MigrationCopyCheck& check, const ImapsyncSummary& summary,
                const std::vector<FolderPair>& pairs, bool unconnected) {
  link.with_progress([](RunProgress& p) {
    p.log_lines.push("Checking the copy: counting messages per folder in source and destination …");
  });
  auto counted = pre_job_counts(run);
  auto unreached = never_announced(run, summary, pairs, counted);
  MigrationCheckRequest request{summary, run.source, run.destination, pairs, run.search, std::move(counted), std::move(unreached),
                               run.gmail_plan, unconnected, build_listing_filter(run.options), kept_snapshots(run)};
  try {
    check.check(request);
  } catch (...) {
    check.check_failed();
  }
  auto written = check.write_report(migration_reports_dir(logs_dir()));
  auto f = check.figures();
  std::string line = fmt::format("Check: {} of {} messages in the destination, {} missing, {} new during the run — {}",
                                 f.present, f.expected, f.missing, f.new_during_run, f.status);
  Json verification = check.verification();
  link.with_progress([&](RunProgress& p) {
    p.log_lines.push(line);
    if (!written) p.warnings.push_back(written.error());
    p.verification = std::move(verification);
  });
}

// The destination refused keywords of some messages, which were copied without them (the tool
// names each in the debug log): said where the user sees it.
void warn_keywords_left_out(MigrationJobLink& link, std::uint64_t messages) {
  std::string text = fmt::format(
      "The destination refused keywords (tags): {} messages were copied without them (named in the debug log).", messages);
  link.with_progress([&](RunProgress& p) {
    push_capped(p.warnings, text, kRunListCapacity);
    p.log_lines.push("⚠ " + text);
  });
}

}  // namespace

void run_migration_job(MigrationRun run, SidecarLines lines, MigrationJobLink& link, MigrationCopyCheck& check) {
  std::vector<FolderPair> pairs;
  SecretMask mask = job_secret_mask(run.source, run.destination);
  Pass first;
  run_pass(std::move(lines), link, first, pairs, mask);
  ImapsyncSummary summary = first.summary;
  if (run.gmail_args && !link.stop_requested() && !pairs.empty()) {
    Pass second;
    gmail_pass(run, link, second, pairs, mask);
    summary = merge_summaries(first.summary, second.summary);
  }
  if (summary.keywords_left_out > 0 && !link.stop_requested()) warn_keywords_left_out(link, summary.keywords_left_out);
  if (run.pre_job_count && !link.stop_requested()) check_copy(run, link, check, summary, pairs, first.unconnected);
  if (run.checked) run.checked->store(true);
  // The token files go before the job counts as finished, so whoever sees the end sees them gone.
  run.token_files.release();
  link.finish();
}

}  // namespace korvanta
