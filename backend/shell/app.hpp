#pragma once
#include <memory>
#include <stdexcept>

#include "explorer/explorer_state.hpp"
#include "shell/app_state.hpp"
#include "shell/desktop_port.hpp"
#include "shell/task_runtime.hpp"

namespace korvanta {

struct DbState;

// The application: the shared states the shell owns for the whole run, the task runtime and the
// desktop around it. One exists per process, in the windowed program and in the command driver.
class App {
 public:
  explicit App(DesktopPort& desktop);

  AppState& state() { return state_; }
  OpenedFiles& opened_files() { return opened_; }
  ExplorerState& explorer() { return explorer_; }
  DesktopPort& desktop() { return desktop_; }
  TaskRuntime& runtime() { return runtime_; }

  // The database state, registered by setup; commands fail when it is absent.
  DbState& db();
  void set_db(std::shared_ptr<DbState> db) { db_ = std::move(db); }
  bool has_db() const { return db_ != nullptr; }

 private:
  DesktopPort& desktop_;
  AppState state_;
  OpenedFiles opened_;
  ExplorerState explorer_;
  std::shared_ptr<DbState> db_;
  TaskRuntime runtime_;
};

}  // namespace korvanta
