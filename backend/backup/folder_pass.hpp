#pragma once
// The folder pass of a backup run: for every folder of the list, its search, the older flat
// layout brought in line, the UIDVALIDITY compared, its record for the check, and the message
// loop that saves what the backup does not hold yet. With side lanes, their workers take folders
// from the same list, each on its own connection.
#include <memory>
#include <optional>
#include <vector>

#include "backup/message_store.hpp"
#include "backup/run_ends.hpp"
#include "backup/run_lane.hpp"
#include "backup/run_ledger.hpp"
#include "backup/run_plan.hpp"
#include "backup/side_lanes.hpp"

namespace korvanta::backup {

// What the pass works with: the plan it only reads, the ledger its workers share, the ends, the
// store, and per task its folder of the store looked at while the run counted (taken by the
// worker that takes the task).
struct PassParts {
  const RunPlan& plan;
  RunLedger& ledger;
  RunEnds& ends;
  MessageStore& store;
  std::vector<std::unique_ptr<StoreFolder>>& looked_at;
};

// The pass over the run's own lane and the side lanes' (none: the own lane alone); returns only
// after its last folder unless it ends the run.
std::optional<RunEnd> folder_pass(const PassParts& parts, LaneState& own, SideLanes* side);

// A side lane's part of the pass: folders taken in turn until none is left or the run ends.
void serve_side_lane(const PassParts& parts, LaneState& lane);

}  // namespace korvanta::backup
