#include "testkit/recording_desktop.hpp"

namespace korvanta::testkit {

void RecordingDesktop::emit_all(const std::string& event, const Json& payload) {
  std::lock_guard lock(mutex_);
  events_.push_back({"", event, payload});
}

void RecordingDesktop::emit_to(const std::string& label, const std::string& event, const Json& payload) {
  std::lock_guard lock(mutex_);
  events_.push_back({label, event, payload});
}

void RecordingDesktop::exit_app(int code) {
  HeadlessDesktop::exit_app(code);
  std::lock_guard lock(mutex_);
  exits_.push_back(code);
}

void RecordingDesktop::unminimize_window(const std::string& label) { record("unminimize " + label); }

void RecordingDesktop::focus_window(const std::string& label) { record("focus " + label); }

void RecordingDesktop::record(std::string request) {
  std::lock_guard lock(mutex_);
  window_requests_.push_back(std::move(request));
}

std::vector<RecordingDesktop::Event> RecordingDesktop::events() {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<int> RecordingDesktop::exit_requests() {
  std::lock_guard lock(mutex_);
  return exits_;
}

std::vector<std::string> RecordingDesktop::window_requests() {
  std::lock_guard lock(mutex_);
  return window_requests_;
}

}  // namespace korvanta::testkit
