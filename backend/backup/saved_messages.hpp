#pragma once
// What the folder pass makes of each message a store has saved or failed to save: its manifest
// entry, its record and its progress, or the failure and what that asks of the pass.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "backup/message_store.hpp"
#include "backup/run_ledger.hpp"
#include "common/expected.hpp"

namespace korvanta::backup {

struct RunPlan;

// What a message, or the outcome of saved messages, asks of the folder loop.
struct LoopStep {
  enum class Kind { LeaveFolder, Abort, ConnectionLost, Renumbered, Stopped } kind;
  Failure failure{FailureKind::Other};  // what ends the run (Abort, ConnectionLost)
};

// The saved messages of one folder of the pass: `target` is the name they are saved under,
// `record` the index of the folder's record in the ledger, `count` the messages of its loop.
class SavedMessages {
 public:
  SavedMessages(const RunPlan& plan, RunLedger& ledger, std::string target, std::size_t record, std::size_t count);

  // Takes each outcome in turn until one asks something of the loop (into `step`); the messages
  // after it are left unsaved (the folder is left or the run ends). The outcomes come while
  // `turn` holds the ledger.
  OnSaved into(RunTurn& turn, std::optional<LoopStep>& step);
  // The UID's damaged copy was moved aside as `aside_name` and the message is fetched again: once
  // it is saved, a warning says it was repaired; `against_server`: the copy was found to differ
  // from the server's message, not from its recorded checksum.
  void repairing(std::uint32_t uid, std::string aside_name, bool against_server = false) {
    repairing_[uid] = Repair{std::move(aside_name), against_server};
  }

 private:
  std::optional<LoopStep> recorded(const RunTurn& turn, std::uint32_t uid, std::size_t i, ManifestEntry entry);
  std::optional<LoopStep> save_failed(const RunTurn& turn, std::uint32_t uid, const Failure& failure);

  const RunPlan& plan_;
  RunLedger& ledger_;
  std::string target_;
  std::string shown_target_;
  std::size_t record_;
  std::size_t count_;
  std::uint32_t failed_saves_ = 0;
  struct Repair {
    std::string aside_name;  // the damaged copy's new name
    bool against_server;
  };
  std::unordered_map<std::uint32_t, Repair> repairing_;
};

}  // namespace korvanta::backup
