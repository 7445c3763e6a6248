#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <memory>

#include "shell/desktop_port.hpp"
#include "shell/scripted_dialogs.hpp"

namespace korvanta {

// The desktop of the command driver: no windows. Events are written as JSON lines
// {"event":…,"label":…,"payload":…} to the given stream, work for the main thread runs at once,
// and an exit request is kept for the driver, which ends after the answer it is writing.
// Windows exist only as labels: building one writes {"window":"built","label":…,"title":…}. File
// dialogs answer from the file named by KORVANTA_DIALOG_ANSWERS (see ScriptedDialogs); without it
// every dialog counts as cancelled.
class HeadlessDesktop : public DesktopPort {
 public:
  explicit HeadlessDesktop(std::ostream& events) : events_(events) {}

  void emit_all(const std::string& event, const Json& payload) override;
  void emit_to(const std::string& label, const std::string& event, const Json& payload) override;
  void run_on_main(std::function<void()> work) override;
  void exit_app(int code) override;
  bool has_window(const std::string& label) override;
  bool build_window(const WindowSpec& spec) override;
  void set_window_title(const std::string& label, const std::string& title) override;
  void unminimize_window(const std::string& label) override;
  void show_window(const std::string& label) override;
  void focus_window(const std::string& label) override;
  std::optional<std::vector<std::string>> open_dialog(const OpenDialogRequest& request) override;
  std::optional<std::string> save_dialog(const SaveDialogRequest& request) override;

  // The exit code asked for, or none.
  std::optional<int> requested_exit();

 private:
  std::mutex mutex_;
  std::ostream& events_;
  std::optional<int> exit_code_;
  std::set<std::string> windows_;
  std::unique_ptr<ScriptedDialogs> dialogs_ = scripted_dialogs_from_environment();

  void write_line(const Json& line);
  static std::unique_ptr<ScriptedDialogs> scripted_dialogs_from_environment();
};

}  // namespace korvanta
