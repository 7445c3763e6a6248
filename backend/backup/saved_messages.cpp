#include "backup/saved_messages.hpp"

#include <fmt/format.h>

#include "backup/run_state.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/modified_utf7.hpp"

namespace korvanta::backup {

SavedMessages::SavedMessages(BackupRun& run, std::string target, std::size_t record, std::size_t count)
    : run_(run), target_(std::move(target)), shown_target_(decode_modified_utf7(target_)), record_(record),
      count_(count) {}

OnSaved SavedMessages::into(std::optional<LoopStep>& step) {
  return [this, &step](const SaveOutcome& o) {
    step = o.entry ? recorded(o.uid, o.position, o.entry.value()) : save_failed(o.uid, o.entry.failure());
    return !step;
  };
}

std::optional<LoopStep> SavedMessages::recorded(std::uint32_t uid, std::size_t i, ManifestEntry entry) {
  std::uint64_t size = entry.size_bytes;
  run_.streak.reset();
  run_.processed += 1;
  run_.transferred += size;
  add_manifest_entry(run_.manifest, target_, std::move(entry));
  run_.records[record_].saved_uids.insert(uid);
  if (++run_.saved_since_space_check >= kSavesBetweenSpaceChecks) {
    if (auto space = check_free_space(run_.root); !space) return LoopStep{LoopStep::Kind::Abort, space.failure()};
    run_.saved_since_space_check = 0;
  }
  ProgressUpdate u = debug_line(fmt::format("  {}: msg {}/{} UID {} ({} KB) -> {}", target_, i + 1, count_, uid,
                                            size / 1024, format_label(run_.job.format())));
  u.processed_messages = run_.processed;
  u.transferred_bytes = run_.transferred;
  u.elapsed_seconds = run_.elapsed();
  u.folder_counter = i + 1 == count_ ? fmt::format("  {} \u2014 {}/{} \u2713", shown_target_, i + 1, count_)
                                     : fmt::format("  {} \u2014 {}/{}...", shown_target_, i + 1, count_);
  run_.link.update(u);
  return std::nullopt;
}

std::optional<LoopStep> SavedMessages::save_failed(std::uint32_t uid, const Failure& failure) {
  if (failure.kind == FailureKind::DiskFull) return LoopStep{LoopStep::Kind::Abort, failure};
  std::string text = failure_text(failure);
  ProgressUpdate u = debug_line(fmt::format("ERROR: Could not save UID {} in {}: {}", uid, shown_target_, text));
  if (failed_saves_ == 0) u.errors.push_back(fmt::format("Could not save messages of \"{}\": {}", shown_target_, text));
  run_.link.update(u);
  switch (note_failed_save(run_.streak, target_)) {
    case SaveFailureDecision::KeepGoing:
      failed_saves_ += 1;
      return std::nullopt;
    case SaveFailureDecision::SkipFolder:
      run_.link.update(plain_warning(fmt::format("Folder \"{}\" skipped \u2014 too many errors while saving ({}).",
                                                 shown_target_, kFailedSavesInARow)));
      return LoopStep{LoopStep::Kind::LeaveFolder};
    case SaveFailureDecision::StopRun:
      break;
  }
  return LoopStep{LoopStep::Kind::Abort, write_failed(run_.root, text)};
}

std::optional<Failure> BackupRun::settle_left_folder() {
  if (!left_folder) return std::nullopt;
  std::optional<LoopStep> step;
  left_folder->folder->settle(left_folder->saved->into(step));
  left_folder.reset();
  if (step && step->kind == LoopStep::Kind::Abort) return step->failure;
  return std::nullopt;  // a folder already left has nothing more to leave
}

bool BackupRun::left_folder_ready() const { return left_folder && left_folder->folder->settles_at_once(); }

}  // namespace korvanta::backup
