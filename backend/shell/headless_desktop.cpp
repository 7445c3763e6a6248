#include "shell/headless_desktop.hpp"

#include <cstdlib>

namespace korvanta {

void HeadlessDesktop::emit_all(const std::string& event, const Json& payload) {
  std::lock_guard lock(mutex_);
  events_ << Json{{"event", event}, {"label", nullptr}, {"payload", payload}}.dump() << std::endl;
}

void HeadlessDesktop::emit_to(const std::string& label, const std::string& event, const Json& payload) {
  std::lock_guard lock(mutex_);
  events_ << Json{{"event", event}, {"label", label}, {"payload", payload}}.dump() << std::endl;
}

void HeadlessDesktop::run_on_main(std::function<void()> work) { work(); }

void HeadlessDesktop::exit_app(int code) { std::_Exit(code); }

}  // namespace korvanta
