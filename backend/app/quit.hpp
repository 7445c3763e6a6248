#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/quit_state.hpp"
#include "common/json.hpp"
#include "shell/desktop_port.hpp"

namespace korvanta {

class App;

// Whether quitting must wait for the page: not yet confirmed, and a job runs or work is unsaved.
// Then "quit-requested" goes to every window with the payload "a job is running".
// The desktop layer asks it for a close request of "main" and for an exit request without a code,
// and holds the close or exit back when it answers true.
bool should_confirm_quit(App& app);

// set_unsaved_job {unsaved}: what the page reports of its unsaved work.
Json set_unsaved_job(QuitState& quit, bool unsaved);

// confirm_quit: marks quitting as confirmed and asks the desktop to exit with code 0.
Json confirm_quit(QuitState& quit, DesktopPort& desktop);

// The clean-up when the event loop ends: asks the current job to stop, ends its child when the
// child slot can be had within 50 tries 10 ms apart, then deletes every file registered for
// deletion at exit. Failures are passed over.
void run_exit_cleanup(App& app);

// Files and folders dropped on a window: on "main" and "explorer" each joins the explorer's
// allowed roots; drops on other windows are left alone.
void handle_file_drop(App& app, const std::string& label, const std::vector<std::filesystem::path>& paths);

}  // namespace korvanta
