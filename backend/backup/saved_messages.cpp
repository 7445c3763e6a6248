/*
 * Turns the outcomes of a store's saves into ledger entries, progress updates and, where needed, a
 * LoopStep for the folder loop. The callback from into() sends a success to recorded() and a
 * failure to save_failed(); an empty step means carry on. Both reach the ledger through the
 * caller's turn, which must hold it while outcomes arrive.
 */
#include "backup/saved_messages.hpp"

#include <fmt/format.h>

#include "backup/run_plan.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/modified_utf7.hpp"

namespace korvanta::backup {

SavedMessages::SavedMessages(const RunPlan& plan, RunLedger& ledger, std::string target, std::size_t record,
                             std::size_t count)
    : plan_(plan), ledger_(ledger), target_(std::move(target)), shown_target_(decode_modified_utf7(target_)), record_(record),
      count_(count) {}

OnSaved SavedMessages::into(RunTurn& turn, std::optional<LoopStep>& step) {
  // The callback keeps references to turn and step, so both, and this object, must outlive it; it
  // answers false once a step is set.
  return [this, &turn, &step](const SaveOutcome& o) {
    step = o.entry ? recorded(turn, o.uid, o.position, o.entry.value()) : save_failed(turn, o.uid, o.entry.failure());
    return !step;
  };
}

std::optional<LoopStep> SavedMessages::recorded(const RunTurn& turn, std::uint32_t uid, std::size_t i,
                                                ManifestEntry entry) {
  // Read before the entry is moved into the ledger.
  std::uint64_t size = entry.size_bytes;
  if (ledger_.keep_saved(turn, record_, target_, uid, std::move(entry))) {
    // The entry has gone to the ledger by now, so the message that brings the check is not lost
    // from it when a full disk ends the run.
    if (auto space = check_free_space(plan_.root); !space) return LoopStep{LoopStep::Kind::Abort, space.failure()};
    ledger_.space_checked(turn);
  }
  ProgressUpdate u = debug_line(fmt::format("  {}: msg {}/{} UID {} ({} KB) -> {}", target_, i + 1, count_, uid,
                                            size / 1024, format_label(plan_.job.format())));
  if (auto repaired = repairing_.find(uid); repaired != repairing_.end()) {
    u.warnings.push_back(fmt::format("Folder \"{}\": the saved file of UID {} {}; the message was fetched again from "
                                     "the server and the damaged file kept as \"{}\".",
                                     shown_target_, uid,
                                     repaired->second.against_server ? "differed from the server's message"
                                                                     : "no longer matched its checksum",
                                     repaired->second.aside_name));
    // Forgotten once told, so one repair gives one warning.
    repairing_.erase(repaired);
  }
  u.processed_messages = ledger_.processed(turn);
  u.copied_messages = ledger_.saved(turn);
  u.transferred_bytes = ledger_.transferred(turn);
  u.elapsed_seconds = plan_.elapsed();
  // i counts from 0: with count_ 5, position 4 shows 5/5 and the tick.
  u.folder_counter = i + 1 == count_ ? fmt::format("  {} \u2014 {}/{} \u2713", shown_target_, i + 1, count_)
                                     : fmt::format("  {} \u2014 {}/{}...", shown_target_, i + 1, count_);
  plan_.link.update(u);
  return std::nullopt;
}

std::optional<LoopStep> SavedMessages::save_failed(const RunTurn& turn, std::uint32_t uid, const Failure& failure) {
  // Ends the run at once, without counting towards the streak.
  if (failure.kind == FailureKind::DiskFull) return LoopStep{LoopStep::Kind::Abort, failure};
  std::string text = failure_text(failure);
  ProgressUpdate u = debug_line(fmt::format("ERROR: Could not save UID {} in {}: {}", uid, shown_target_, text));
  // Once a KeepGoing below has raised failed_saves_, further failures in this folder leave only
  // the debug line, not another error.
  if (failed_saves_ == 0) u.errors.push_back(fmt::format("Could not save messages of \"{}\": {}", shown_target_, text));
  plan_.link.update(u);
  // A link or another entry in the place of the folder's files: nothing more is written there.
  if (failure.kind == FailureKind::UnexpectedEntry) return LoopStep{LoopStep::Kind::LeaveFolder};
  // The streak may have begun in an earlier folder, so even this folder's first failure can be the
  // tenth.
  switch (ledger_.note_failed_save(turn, target_)) {
    case SaveFailureDecision::KeepGoing:
      failed_saves_ += 1;
      return std::nullopt;
    case SaveFailureDecision::SkipFolder:
      plan_.link.update(plain_warning(fmt::format("Folder \"{}\" skipped \u2014 too many errors while saving ({}).",
                                                 shown_target_, kFailedSavesInARow)));
      return LoopStep{LoopStep::Kind::LeaveFolder};
    case SaveFailureDecision::StopRun:
      break;
  }
  // The detail is the text of the last failure, the one that filled the streak.
  return LoopStep{LoopStep::Kind::Abort, write_failed(plan_.root, text)};
}

}  // namespace korvanta::backup
