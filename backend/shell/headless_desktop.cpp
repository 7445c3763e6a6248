/*
 * Stands in for a desktop without windows: calls become JSON lines on a stream, remembered state
 * or scripted answers. One mutex guards the stream, the window labels and the exit code, so calls
 * from several threads do not mix their lines. The file dialogs go around that mutex and rely on
 * the lock inside ScriptedDialogs.
 */
#include "shell/headless_desktop.hpp"

#include <cstdlib>

#include "common/json_call.hpp"

namespace korvanta {

void HeadlessDesktop::emit_all(const std::string& event, const Json& payload) {
  std::lock_guard lock(mutex_);
  // std::endl flushes, so a process reading the stream gets the event without waiting for a buffer
  // to fill.
  events_ << json_text(Json{{"event", event}, {"label", nullptr}, {"payload", payload}}) << std::endl;
}

void HeadlessDesktop::emit_to(const std::string& label, const std::string& event, const Json& payload) {
  std::lock_guard lock(mutex_);
  events_ << json_text(Json{{"event", event}, {"label", label}, {"payload", payload}}) << std::endl;
}

// Runs on the calling thread with no lock held, so the work may itself emit events or build
// windows.
void HeadlessDesktop::run_on_main(std::function<void()> work) { work(); }

void HeadlessDesktop::exit_app(int code) {
  std::lock_guard lock(mutex_);
  // The first request wins: exit_app(0) followed by exit_app(3) leaves 0.
  if (!exit_code_) exit_code_ = code;
}

std::optional<int> HeadlessDesktop::requested_exit() {
  std::lock_guard lock(mutex_);
  return exit_code_;
}

std::unique_ptr<ScriptedDialogs> HeadlessDesktop::scripted_dialogs_from_environment() {
  const char* file = std::getenv("KORVANTA_DIALOG_ANSWERS");
  if (!file || !*file) return nullptr;
  return std::make_unique<ScriptedDialogs>(file);
}

void HeadlessDesktop::write_line(const Json& line) {
  std::lock_guard lock(mutex_);
  events_ << json_text(line) << std::endl;
}

bool HeadlessDesktop::has_window(const std::string& label) {
  std::lock_guard lock(mutex_);
  return windows_.contains(label);
}

bool HeadlessDesktop::build_window(const WindowSpec& spec) {
  {
    // The lock ends before write_line, which takes the same non-recursive mutex and would
    // otherwise deadlock.
    std::lock_guard lock(mutex_);
    windows_.insert(spec.label);
  }
  write_line({{"window", "built"}, {"label", spec.label}, {"title", spec.title}, {"page", spec.page}});
  return true;
}

void HeadlessDesktop::set_window_title(const std::string&, const std::string&) {}
void HeadlessDesktop::unminimize_window(const std::string&) {}
void HeadlessDesktop::show_window(const std::string&) {}
void HeadlessDesktop::focus_window(const std::string&) {}

std::optional<std::vector<std::string>> HeadlessDesktop::open_dialog(const OpenDialogRequest& request) {
  if (!dialogs_) return std::nullopt;
  return open_dialog_answer(dialogs_->answer(dialog_record(request)));
}

std::optional<std::string> HeadlessDesktop::save_dialog(const SaveDialogRequest& request) {
  if (!dialogs_) return std::nullopt;
  return save_dialog_answer(dialogs_->answer(dialog_record(request)));
}

}  // namespace korvanta
