#include "app/quit.hpp"

#include <unistd.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "app/app.hpp"

namespace korvanta {
namespace {

// Ends the child of the job when its slot is free within the bounded tries.
void end_child(JobState& job) {
  auto& slot = job.child_slot;
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (slot.mutex.try_lock()) {
      std::lock_guard lock(slot.mutex, std::adopt_lock);
      if (slot.child && !slot.child->exit_collected()) {
        try {
          slot.child->kill();
        } catch (const std::system_error&) {
          // The program is ending; a child that cannot be ended is left to the system.
        }
      }
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

bool should_confirm_quit(App& app) {
  bool running = app.jobs().job()->running.load();
  bool confirmed = app.quit().quit_confirmed->load();
  bool unsaved = app.quit().unsaved_job->load();
  if (confirmed || !(running || unsaved)) return false;
  app.desktop().emit_all("quit-requested", running);
  return true;
}

Json set_unsaved_job(QuitState& quit, bool unsaved) {
  quit.unsaved_job->store(unsaved);
  return nullptr;
}

Json confirm_quit(QuitState& quit, DesktopPort& desktop) {
  quit.quit_confirmed->store(true);
  desktop.exit_app(0);
  return nullptr;
}

void run_exit_cleanup(App& app) {
  if (auto job = app.jobs().job()) {
    job->stop_requested->store(true);
    end_child(*job);
  }
  std::vector<std::filesystem::path> files;
  {
    std::lock_guard lock(app.exit_cleanup()->mutex);
    files = std::exchange(app.exit_cleanup()->paths, {});
  }
  for (const auto& file : files) ::unlink(file.c_str());
}

void handle_file_drop(App& app, const std::string& label, const std::vector<std::filesystem::path>& paths) {
  if (label != "main" && label != "explorer") return;
  for (const auto& path : paths) allow_explorer_root(app.explorer(), path);
}

}  // namespace korvanta
