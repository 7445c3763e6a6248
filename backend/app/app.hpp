#pragma once
// The application: one state object per subsystem for the whole run, the command table built
// from every subsystem's list, the window gate over it, the task runtime and the desktop around
// it. One exists per process, in the windowed program and in the command driver.
#include <memory>

#include "app/opened_files.hpp"
#include "accounts/vault_state.hpp"
#include "app/quit_state.hpp"
#include "archives/archives_state.hpp"
#include "archives/written_paths.hpp"
#include "common/tasks.hpp"
#include "explorer/explorer_state.hpp"
#include "jobs/job_slot.hpp"
#include "migration/exit_cleanup.hpp"
#include "preflight/preflight_snapshot.hpp"
#include "shell/desktop_port.hpp"
#include "shell/dispatch.hpp"
#include "store/store_commands.hpp"

namespace korvanta {

class App {
 public:
  explicit App(DesktopPort& desktop);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  DesktopPort& desktop() { return desktop_; }
  TaskPool& runtime() { return runtime_; }
  CommandGate& gate() { return gate_; }
  const CommandList& commands() const { return commands_; }

  JobSlot& jobs() { return jobs_; }
  LastPreflight& preflight() { return preflight_; }
  QuitState& quit() { return quit_; }
  OpenedFiles& opened_files() { return opened_; }
  ExplorerState& explorer() { return explorer_; }
  StoreState& store() { return store_; }
  VaultState& vault() { return vault_; }
  ArchivesState& archives() { return archives_; }
  const std::shared_ptr<WrittenPaths>& written_paths() const { return written_paths_; }
  const std::shared_ptr<ExitCleanupList>& exit_cleanup() const { return exit_cleanup_; }

 private:
  CommandList build_commands();

  DesktopPort& desktop_;
  JobSlot jobs_;
  LastPreflight preflight_;
  QuitState quit_;
  OpenedFiles opened_;
  ExplorerState explorer_;
  StoreState store_;
  VaultState vault_;
  ArchivesState archives_;
  std::shared_ptr<WrittenPaths> written_paths_ = std::make_shared<WrittenPaths>();
  std::shared_ptr<ExitCleanupList> exit_cleanup_ = std::make_shared<ExitCleanupList>();
  // The task runtime: the pool on which command bodies, job runs and blocking desktop work run.
  // The table outlives it, as its tasks run the table's bodies; it is ended first, running what
  // is queued and joining its threads.
  CommandList commands_;
  TaskPool runtime_;
  CommandGate gate_;
};

}  // namespace korvanta
