#pragma once
#include <functional>
#include <string>

#include "common/json.hpp"

namespace korvanta {

// What the back end needs of the desktop around it. The GTK layer implements it for the real
// program; the command-line driver has a headless implementation. Subsystems that need more of
// the desktop (dialogs, windows, printing) add their own virtual members here with a headless
// behaviour in HeadlessDesktop.
class DesktopPort {
 public:
  virtual ~DesktopPort() = default;

  // Sends a named event to the pages of every open window.
  virtual void emit_all(const std::string& event, const Json& payload) = 0;
  // Sends a named event to the page of one window; nothing happens when it is not open.
  virtual void emit_to(const std::string& label, const std::string& event, const Json& payload) = 0;
  // Runs work on the thread of the window event loop.
  virtual void run_on_main(std::function<void()> work) = 0;
  // Ends the program with the exit code after the exit clean-up has run.
  virtual void exit_app(int code) = 0;
};

}  // namespace korvanta
