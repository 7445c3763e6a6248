#pragma once
// A connection of a backup run with what it fetches: the run's own, or one of the further
// connections of a folder pass that serves folders side by side. Each is one worker's alone.
#include "backup/fetch_layer.hpp"
#include "backup/reconnect.hpp"

namespace korvanta::backup {

struct LaneState {
  RunConnection connection;
  FetchState fetch;
};

}  // namespace korvanta::backup
