#pragma once
#include <memory>

#include "shell/command.hpp"
#include "store/database.hpp"

namespace korvanta {

// The database, registered by start-up; the commands fail while it is absent.
struct StoreState {
  std::shared_ptr<DbState> database;

  DbState& db();
};

// The saved-job and history commands over the database.
CommandList store_commands(StoreState& store);

}  // namespace korvanta
