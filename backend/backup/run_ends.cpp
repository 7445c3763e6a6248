/*
 * Carries out the early ends of a run and saves what it gathered. Each end first asks the ledger
 * whether ends are deferred; if so it is only stored there, and carry_out comes back to it later.
 * Otherwise the manifest is written from the ledger's entries joined with those of the last
 * manifest that still have a file, and then the job's progress is told.
 */
#include "backup/run_ends.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "backup/progress.hpp"
#include "common/failure_text.hpp"
#include "common/modified_utf7.hpp"
#include "mail/uid_set.hpp"

namespace korvanta::backup {
namespace {

// The UIDs of the folder's entries in the manifest.
FileUidSet uids_in(const ExportManifest& manifest, const std::string& folder) {
  // Entries are collected from every folder item of that name, so a name listed twice still gives
  // one set.
  std::vector<FileUid> uids;
  for (const FolderManifest& f : manifest.folders)
    if (f.name == folder)
      for (const ManifestEntry& e : f.entries) uids.push_back(e.uid);
  return FileUidSet(std::move(uids));
}

}  // namespace

Failure connection_lost_failure(const Failure& cause) {
  return Failure{FailureKind::ServerLost, failure_text(cause)};
}

ProgressUpdate interruption_update(const std::vector<FolderTask>& tasks, const std::vector<bool>& done,
                                   std::uint64_t saved) {
  Json folders_done = Json::array(), not_reached = Json::array();
  // A task beyond the end of `done` counts as not reached: tasks A, B, C with done {true, false}
  // give A as done and B and C as not reached. A folder saved in part is among the not reached.
  for (std::size_t i = 0; i < tasks.size(); ++i)
    (i < done.size() && done[i] ? folders_done : not_reached).push_back(tasks[i].source_name);
  ProgressUpdate u;
  u.interruption = Json{{"savedMessages", saved}, {"foldersDone", folders_done}, {"foldersNotReached", not_reached}};
  return u;
}

// With UIDs 5, 6 and 7 in the last manifest, 5 gathered again and only 6 still held by the store,
// `kept` receives 6 alone. The previous manifest must have its entries back from the ledger before
// this call.
std::vector<std::string> keep_unreached_entries(const ExportManifest& previous, MessageStore& store,
                                                const FolderDirs& dirs, const ExportManifest& manifest,
                                                ExportManifest& kept) {
  std::vector<std::string> damaged;
  for (const FolderManifest& folder : previous.folders) {
    if (folder.entries.empty()) continue;
    const FileUidSet gathered = uids_in(manifest, folder.name);
    // Opened only for an entry to look at: a store folder waits for the store's threads when it
    // closes, and those may be reading the copy for its check meanwhile.
    std::unique_ptr<StoreFolder> saved;
    for (const ManifestEntry& entry : folder.entries) {
      if (gathered.contains(entry.uid)) continue;
      if (!saved) saved = store.open_folder(folder.name, folder_place(dirs, folder.name));
      if (!saved->holds(entry.uid)) {
        // An entry without a held copy is left out of `kept`. The warning is given only when
        // something was there to set aside; otherwise the entry goes silently.
        if (auto aside = saved->set_aside_copy(entry.uid))
          damaged.push_back(fmt::format("Folder \"{}\": the saved copy of UID {} no longer matched its checksum and the "
                                        "server no longer has the message; what is left of it is kept in {}.",
                                        decode_modified_utf7(folder.name), entry.uid, *aside));
        continue;
      }
      add_manifest_entry(kept, folder.name, saved->kept_entry(entry));
      // The entry is already in `kept` here, so a mismatch adds a warning but does not lose the
      // message from the manifest.
      if (!saved->matches(entry.uid, entry))
        damaged.push_back(fmt::format("Folder \"{}\": the saved file of UID {} no longer matches its checksum and the "
                                      "server no longer has the message; the file is kept as it is.",
                                      decode_modified_utf7(folder.name), entry.uid));
    }
  }
  return damaged;
}

// A folder whose entries are all dropped stays in the list, empty, and keep_unreached_entries
// skips it.
void drop_gathered_entries(ExportManifest& previous, const ExportManifest& manifest) {
  for (FolderManifest& folder : previous.folders) {
    if (folder.entries.empty()) continue;
    const FileUidSet gathered = uids_in(manifest, folder.name);
    // With nothing gathered for the folder there is nothing to erase, so its entries are not
    // walked or reallocated.
    if (gathered.empty()) continue;
    std::erase_if(folder.entries, [&](const ManifestEntry& e) { return gathered.contains(e.uid); });
    folder.entries.shrink_to_fit();
  }
}

// The order matters: settling and sorting work on the ledger's manifest and must come before
// take_manifest moves it out. The store is dereferenced here, so it must be open before a run can
// end this way.
void RunEnds::write_manifest_quietly(RunTurn& turn) {
  (void)ledger_.settle_left_folder(turn);  // the run ends already; what was saved is kept
  ledger_.order_by_tasks(turn);
  ExportManifest manifest = ledger_.take_manifest(turn), kept;
  // Must come before keep_unreached_entries, which reads the last manifest and would miss the
  // entries the ledger still holds.
  ledger_.give_back_earlier(turn, plan_.previous_manifest);
  (void)keep_unreached_entries(plan_.previous_manifest, *store_, ledger_.dirs_copy(turn), manifest, kept);
  // On an early end the run's own failure is what counts; the manifest is written if it can be.
  (void)write_export_manifest(plan_.root, manifest, kept);
}

void RunEnds::logout_and_write_manifest(RunTurn& turn) {
  logout_quietly(*own_.session);
  write_manifest_quietly(turn);
}

// The success returned is only a placeholder; the run's real result comes from carry_out.
RunEnd RunEnds::keep_for_later(RunTurn& turn, PendingEnd end) {
  ledger_.keep_end(turn, std::move(end));
  return RunEnd{};
}

// Ends must no longer be deferred when this is called, or the end would be handed back to the
// ledger instead of being carried out.
RunEnd RunEnds::carry_out(RunTurn& turn, const PendingEnd& end) {
  switch (end.kind) {
    case PendingEnd::Kind::Abort:
      return abort_with_manifest(turn, end.failure);
    case PendingEnd::Kind::Stopped:
      return stopped(turn);
    case PendingEnd::Kind::ConnectionLost:
      break;
  }
  return connection_lost(turn, end.failure);
}

RunEnd RunEnds::abort_with_manifest(RunTurn& turn, Failure failure) {
  if (ledger_.ends_deferred(turn)) return keep_for_later(turn, PendingEnd{PendingEnd::Kind::Abort, std::move(failure)});
  logout_and_write_manifest(turn);
  // The figures as the run leaves them: a message saved just before the end may not have been told yet.
  ProgressUpdate u;
  // Read after the manifest was written, since that settles the left folder first. Taking the
  // manifest leaves the records and counts in place, so they can still be asked for.
  std::vector<bool> done = ledger_.folders_done(turn, plan_.tasks.size());
  u.folders_done = static_cast<std::uint64_t>(std::count(done.begin(), done.end(), true));
  u.processed_messages = ledger_.processed(turn);
  u.copied_messages = ledger_.saved(turn);
  plan_.link.update(u);
  return RunEnd{std::move(failure)};
}

RunEnd RunEnds::stopped(RunTurn& turn) {
  if (ledger_.ends_deferred(turn)) return keep_for_later(turn, PendingEnd{PendingEnd::Kind::Stopped});
  logout_and_write_manifest(turn);
  plan_.link.update(log_line(fmt::format("Job stopped by user. {} messages saved so far ({} MB).",
                                         ledger_.processed(turn), megabytes(ledger_.transferred(turn)))));
  return RunEnd{};
}

// No logout is sent here, as the server is gone. The stop request is looked at only after the
// deferral, so a kept ConnectionLost can still turn into a stopped end when it is carried out.
RunEnd RunEnds::connection_lost(RunTurn& turn, const Failure& failure) {
  if (ledger_.ends_deferred(turn)) return keep_for_later(turn, PendingEnd{PendingEnd::Kind::ConnectionLost, failure});
  if (plan_.link.stop_requested()) return stopped(turn);
  write_manifest_quietly(turn);
  plan_.link.update(
      interruption_update(plan_.tasks, ledger_.folders_done(turn, plan_.tasks.size()), ledger_.processed(turn)));
  return RunEnd{connection_lost_failure(failure)};
}

}  // namespace korvanta::backup
