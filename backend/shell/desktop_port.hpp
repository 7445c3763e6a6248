#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "shell/desktop_requests.hpp"

namespace korvanta {

// What the back end needs of the desktop around it. The GTK layer implements it for the real
// program; the command-line driver has a headless implementation. Subsystems that need more of
// the desktop (dialogs, windows, printing) add their own virtual members here with a headless
// behaviour in HeadlessDesktop. Every member may be called from any thread and never throws:
// the desktop steps are best effort, and their failures are dropped by the implementation.
class DesktopPort {
 public:
  virtual ~DesktopPort() = default;

  // Sends a named event to the pages of every open window.
  virtual void emit_all(const std::string& event, const Json& payload) = 0;
  // Sends a named event to the page of one window; nothing happens when it is not open.
  virtual void emit_to(const std::string& label, const std::string& event, const Json& payload) = 0;
  // Runs work on the thread of the window event loop.
  virtual void run_on_main(std::function<void()> work) = 0;
  // Asks the event loop to end with the exit code. The request is never held back for
  // confirmation; when the loop ends, the exit clean-up (run_exit_cleanup) runs and the process
  // ends with the code.
  virtual void exit_app(int code) = 0;

  // Windows, by label. build_window makes a window that shows an embedded page, with the
  // navigation and new-window guards installed, and answers false when it cannot be built (no
  // window remains then). The other window requests do nothing when no such window is open.
  virtual bool has_window(const std::string& label) = 0;
  virtual bool build_window(const WindowSpec& spec) = 0;
  virtual void set_window_title(const std::string& label, const std::string& title) = 0;
  virtual void unminimize_window(const std::string& label) = 0;
  virtual void show_window(const std::string& label) = 0;
  virtual void focus_window(const std::string& label) = 0;

  // Native file dialogs, modal to their owner window. They wait for the user's answer, so call
  // them from a task, not from the event-loop thread. No value: the user cancelled (or no dialog
  // could be shown); otherwise the chosen paths in the dialog's order.
  virtual std::optional<std::vector<std::string>> open_dialog(const OpenDialogRequest& request) = 0;
  virtual std::optional<std::string> save_dialog(const SaveDialogRequest& request) = 0;
};

}  // namespace korvanta
