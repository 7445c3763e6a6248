#pragma once
#include <memory>
#include <mutex>
#include <optional>

#include "shell/command.hpp"
#include "store/database.hpp"
#include "store/database_opening.hpp"

namespace korvanta {

// The database, registered by start-up, or the problem that keeps it from use; the database
// commands fail while it is absent, until the page has a new one started.
class StoreState {
 public:
  void take(DatabaseOpening opening);
  std::optional<DatabaseProblem> problem() const;
  // The open database; throws CommandError while there is none.
  std::shared_ptr<DbState> db() const;
  // Starts over from the current problem (see start_over): {"keptAs": the new name or null}; null
  // when there is no problem. A new problem is kept and thrown as the command's failure.
  Json start_new_database();

 private:
  mutable std::mutex mutex_;
  std::mutex restart_;  // one start-over at a time
  std::shared_ptr<DbState> database_;
  std::optional<DatabaseProblem> problem_;
};

// The saved-job and history commands over the database, and the two that settle a problem with it.
CommandList store_commands(StoreState& store);

}  // namespace korvanta
