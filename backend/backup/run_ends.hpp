#pragma once
// How a backup run ends before its last step: with a failure, stopped, or after the server was
// lost. Each end logs out where it still can and writes the manifest over what was gathered;
// while workers run side by side the first end met is kept in the ledger and carried out once
// they have all stopped.
#include <memory>

#include "backup/manifest.hpp"
#include "backup/message_store.hpp"
#include "backup/progress.hpp"
#include "backup/reconnect.hpp"
#include "backup/run_ledger.hpp"
#include "backup/run_plan.hpp"
#include "common/expected.hpp"

namespace korvanta::backup {

// How the run ends when a step ends it early: with a failure, or as a success (a stop).
struct RunEnd {
  Expected<void> result;
};

// The run's end after the server was lost in the middle of it.
Failure connection_lost_failure(const Failure& cause);

// The progress update that tells where a run that lost its server stopped: the messages saved so
// far and the tasks' folders, done (`done[i]`) and not reached.
ProgressUpdate interruption_update(const std::vector<FolderTask>& tasks, const std::vector<bool>& done,
                                   std::uint64_t saved);

// Adds to `kept` the entries of the last manifest that this run did not gather into `manifest`,
// for the messages whose files are still there (folders not reached, messages gone from the
// server, renumbered copies), each folder at its place in `dirs`; the manifest written joins the
// two. Answers a warning for each of those files that no longer matches its entry: with no
// message on the server to fetch again, it stays as it is.
std::vector<std::string> keep_unreached_entries(const ExportManifest& previous, MessageStore& store,
                                                const FolderDirs& dirs, const ExportManifest& manifest,
                                                ExportManifest& kept);

// Takes out of the last manifest the entries that this run gathered again into `manifest` (of
// the same folder and UID), which keep_unreached_entries passes by: what is left are the entries
// it may keep. Their room is given back.
void drop_gathered_entries(ExportManifest& previous, const ExportManifest& manifest);

class RunEnds {
 public:
  // `own`: the run's own connection; `store`: the run's store once it is open.
  // The plan's last manifest gets back its entries that the ledger holds before a manifest is written.
  RunEnds(RunPlan& plan, RunLedger& ledger, RunConnection& own, const std::unique_ptr<MessageStore>& store)
      : plan_(plan), ledger_(ledger), own_(own), store_(store) {}

  RunEnd abort_with_manifest(RunTurn& turn, Failure failure);
  // The end of a run that the stop request cut short: logout, the manifest over what was gathered,
  // the stop line.
  RunEnd stopped(RunTurn& turn);
  // The end after the server was lost; after the stop request, which ends every wait for the
  // server, it is the stopped() end.
  RunEnd connection_lost(RunTurn& turn, const Failure& failure);
  // An end kept while workers ran side by side, carried out.
  RunEnd carry_out(RunTurn& turn, const PendingEnd& end);

 private:
  RunEnd keep_for_later(RunTurn& turn, PendingEnd end);
  void logout_and_write_manifest(RunTurn& turn);
  void write_manifest_quietly(RunTurn& turn);

  RunPlan& plan_;
  RunLedger& ledger_;
  RunConnection& own_;
  const std::unique_ptr<MessageStore>& store_;
};

}  // namespace korvanta::backup
