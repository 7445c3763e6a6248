#pragma once
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "shell/headless_desktop.hpp"

namespace korvanta::testkit {

// The driver's headless desktop, remembering the events, exit requests and window requests the
// back end made of it.
class RecordingDesktop : private std::ostringstream, public HeadlessDesktop {
 public:
  struct Event {
    std::string label;  // empty for an event to every window
    std::string name;
    Json payload;
  };

  RecordingDesktop() : HeadlessDesktop(static_cast<std::ostringstream&>(*this)) {}

  void emit_all(const std::string& event, const Json& payload) override;
  void emit_to(const std::string& label, const std::string& event, const Json& payload) override;
  void exit_app(int code) override;
  void unminimize_window(const std::string& label) override;
  void focus_window(const std::string& label) override;

  std::vector<Event> events();
  std::vector<int> exit_requests();
  // The window requests in order, as "unminimize main", "focus main".
  std::vector<std::string> window_requests();

 private:
  void record(std::string request);

  std::mutex mutex_;
  std::vector<Event> events_;
  std::vector<int> exits_;
  std::vector<std::string> window_requests_;
};

}  // namespace korvanta::testkit
