#pragma once
#include <functional>
#include <mutex>
#include <ostream>

#include "shell/desktop_port.hpp"

namespace korvanta {

// The desktop of the command driver: no windows. Events are written as JSON lines
// {"event":…,"label":…,"payload":…} to the given stream, work for the main thread runs at once,
// and exit ends the process.
class HeadlessDesktop : public DesktopPort {
 public:
  explicit HeadlessDesktop(std::ostream& events) : events_(events) {}

  void emit_all(const std::string& event, const Json& payload) override;
  void emit_to(const std::string& label, const std::string& event, const Json& payload) override;
  void run_on_main(std::function<void()> work) override;
  void exit_app(int code) override;

 private:
  std::mutex mutex_;
  std::ostream& events_;
};

}  // namespace korvanta
