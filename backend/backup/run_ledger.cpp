/*
 * Keeps the state that a run's workers share: the manifest gathered so far, a record per folder
 * served, the counts, the folder left to settle and the first early end. The methods hand the
 * caller's turn to check before they touch any of it; add_entry takes no turn and relies on
 * keep_held and keep_saved having checked. Tasks are given out by next_task, saves are booked
 * against a record's index, and order_by_tasks puts the result in task order at the end.
 */
#include "backup/run_ledger.hpp"

#include <algorithm>
#include <utility>

#include "backup/saved_messages.hpp"

namespace korvanta::backup {

void RunLedger::set_manifest(const Turn& turn, ExportManifest manifest) {
  check(turn);
  manifest_ = std::move(manifest);
}

ExportManifest RunLedger::take_manifest(const Turn& turn) {
  check(turn);
  return std::move(manifest_);
}

// Once an end is kept no further task is given out, so workers run dry instead of starting new
// folders.
std::optional<std::size_t> RunLedger::next_task(const Turn& turn, std::size_t tasks) {
  check(turn);
  if (pending_end_ || next_task_ >= tasks) return std::nullopt;
  return next_task_++;
}

std::uint32_t RunLedger::begin_folder(const Turn& turn) {
  check(turn);
  return ++folders_begun_;
}

// records_ and record_tasks_ run in parallel and must grow and shrink together. The index returned
// holds until order_by_tasks or take_records is called.
std::size_t RunLedger::add_record(const Turn& turn, std::size_t task, FolderRunRecord record) {
  check(turn);
  records_.push_back(std::move(record));
  record_tasks_.push_back(task);
  return records_.size() - 1;
}

std::vector<FolderRunRecord> RunLedger::take_records(const Turn& turn) {
  check(turn);
  record_tasks_.clear();
  return std::exchange(records_, {});
}

// Only marks the record, because erasing it would shift the indexes other workers hold.
void RunLedger::drop_record(const Turn& turn, std::size_t index) {
  check(turn);
  record_tasks_[index] = kDropped;
}

// Several tasks may fill one folder: the first one noted decides its place, while the numbers
// found add up. Task 3 with 100 messages and then task 5 with 50 give place 3 and room for 150.
void RunLedger::note_target(const Turn& turn, const std::string& folder, std::size_t task, std::size_t found) {
  check(turn);
  target_tasks_.emplace(folder, task);
  found_[folder] += found;
}

void RunLedger::set_earlier(const Turn& turn, EarlierEntries earlier) {
  check(turn);
  earlier_ = std::move(earlier);
}

const ManifestEntry* RunLedger::earlier_entry(const Turn& turn, std::string_view folder, FileUid uid) const {
  check(turn);
  return earlier_.find(folder, uid);
}

void RunLedger::give_back_earlier(const Turn& turn, ExportManifest& manifest) {
  check(turn);
  earlier_.give_back(manifest);
}

void RunLedger::add_entry(std::string_view folder, ManifestEntry entry) {
  // Comes before the entry is moved away on the next line, as it needs the UID.
  earlier_.let_go(folder, entry.uid);
  FolderManifest& f = add_manifest_entry(manifest_, folder, std::move(entry));
  // Room is reserved once, at the folder's first entry, so that the list need not grow step by
  // step.
  if (f.entries.size() != 1) return;
  if (auto found = found_.find(folder); found != found_.end()) f.entries.reserve(found->second);
}

// Sorts indexes rather than records: record tasks {2, dropped, 0, 2} give the order {2, 0, 3}, and
// the dropped record is gone. Records of one task keep the order they were added in. Whatever
// still saves by index must be finished before this.
void RunLedger::order_by_tasks(const Turn& turn) {
  check(turn);
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (record_tasks_[i] != kDropped) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return record_tasks_[a] < record_tasks_[b]; });
  std::vector<FolderRunRecord> ordered;
  std::vector<std::size_t> tasks;
  for (std::size_t i : order) {
    ordered.push_back(std::move(records_[i]));
    tasks.push_back(record_tasks_[i]);
  }
  records_ = std::move(ordered);
  record_tasks_ = std::move(tasks);
  // Folders that no task noted as a target all get the same key, so the stable sort keeps their
  // order among themselves.
  auto task_of = [&](const FolderManifest& f) {
    auto it = target_tasks_.find(f.name);
    return it == target_tasks_.end() ? kDropped : it->second;
  };
  std::stable_sort(manifest_.folders.begin(), manifest_.folders.end(),
                   [&](const FolderManifest& a, const FolderManifest& b) { return task_of(a) < task_of(b); });
}

// For a message the backup held already: it counts as processed but not as saved or transferred,
// and leaves the streak of failed saves alone. Without an entry the UID is not marked saved, so
// the folder does not count as done unless the UID is among the empty ones.
void RunLedger::keep_held(const Turn& turn, std::size_t index, std::string_view folder, std::uint32_t uid,
                          const std::optional<ManifestEntry>& entry) {
  check(turn);
  if (entry) {
    add_entry(folder, *entry);
    records_[index].saved_uids.insert(uid);
  }
  processed_ += 1;
}

bool RunLedger::keep_saved(const Turn& turn, std::size_t index, std::string_view folder, std::uint32_t uid,
                           ManifestEntry entry) {
  check(turn);
  streak_.reset();
  processed_ += 1;
  saved_ += 1;
  // The size must be read before the entry is moved on the next line.
  transferred_ += entry.size_bytes;
  add_entry(folder, std::move(entry));
  records_[index].saved_uids.insert(uid);
  // Stays true for every later save until space_checked sets the count back, so a check that is
  // put off is asked for again.
  return ++saved_since_space_check_ >= kSavesBetweenSpaceChecks;
}

void RunLedger::space_checked(const Turn& turn) {
  check(turn);
  saved_since_space_check_ = 0;
}

SaveFailureDecision RunLedger::note_failed_save(const Turn& turn, std::string_view folder) {
  check(turn);
  // The qualified name is needed: the member of the same name would hide the free function.
  return backup::note_failed_save(streak_, folder);
}

std::uint64_t RunLedger::processed(const Turn& turn) const {
  check(turn);
  return processed_;
}

std::uint64_t RunLedger::saved(const Turn& turn) const {
  check(turn);
  return saved_;
}

// A task is done when it has at least one record and each UID of all its records is saved or
// empty. Two records of which one lacks UID 7 make it not done; a record without UIDs does not
// stand in the way.
std::vector<bool> RunLedger::folders_done(const Turn& turn, std::size_t tasks) const {
  check(turn);
  std::vector<bool> searched(tasks, false), done(tasks, true);
  for (std::size_t i = 0; i < records_.size(); ++i) {
    std::size_t task = record_tasks_[i];
    if (task == kDropped || task >= tasks) continue;
    const FolderRunRecord& r = records_[i];
    searched[task] = true;
    bool all = std::all_of(r.uids.begin(), r.uids.end(),
                           [&](std::uint32_t uid) { return r.saved_uids.contains(uid) || r.empty_uids.contains(uid); });
    done[task] = done[task] && all;
  }
  // `done` starts out true, so tasks that never got a record are ruled out here.
  for (std::size_t t = 0; t < tasks; ++t) done[t] = done[t] && searched[t];
  return done;
}

std::uint64_t RunLedger::transferred(const Turn& turn) const {
  check(turn);
  return transferred_;
}

// Holds one folder at a time: a second call replaces the first, so that one must be settled or
// dropped before.
void RunLedger::leave_folder(const Turn& turn, LeftFolder left) {
  check(turn);
  left_folder_.emplace(std::move(left));
}

bool RunLedger::left_folder_ready(const Turn& turn) const {
  check(turn);
  return left_folder_ && left_folder_->folder->settles_at_once();
}

// The left folder is let go whatever settling brings. A step of the Abort kind is returned as its
// failure; other steps are passed over.
std::optional<Failure> RunLedger::settle_left_folder(Turn& turn) {
  check(turn);
  if (!left_folder_) return std::nullopt;
  std::optional<LoopStep> step;
  left_folder_->folder->settle(left_folder_->saved->into(turn, step));
  left_folder_.reset();
  if (step && step->kind == LoopStep::Kind::Abort) return step->failure;
  return std::nullopt;  // a folder already left has nothing more to leave
}

void RunLedger::drop_left_folder(const Turn& turn) {
  check(turn);
  left_folder_.reset();
}

void RunLedger::defer_ends(const Turn& turn, bool deferred) {
  check(turn);
  ends_deferred_ = deferred;
}

bool RunLedger::ends_deferred(const Turn& turn) const {
  check(turn);
  return ends_deferred_;
}

void RunLedger::keep_end(const Turn& turn, PendingEnd end) {
  check(turn);
  // The first end wins, and ends that other workers meet afterwards are discarded.
  if (!pending_end_) pending_end_ = std::move(end);
}

// Gives a copy and leaves the end in place, so next_task goes on refusing tasks.
std::optional<PendingEnd> RunLedger::pending_end(const Turn& turn) const {
  check(turn);
  return pending_end_;
}

}  // namespace korvanta::backup
