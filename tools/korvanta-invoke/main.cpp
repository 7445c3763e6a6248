// Runs back-end commands through the real window gate without a window.
// Reads one JSON line per call from standard input:
//   {"label":"main","cmd":"db_load_profiles","args":{}}
// and prints one line per call, in order: {"ok":<result>} or {"error":"<text>"}.
// Events the back end sends are printed to standard error as JSON lines. The driver ends, with the
// exit clean-up, at the end of its input or after the answer of a call that asked to exit.
#include <clocale>
#include <future>
#include <iostream>
#include <string>

#include "shell/app.hpp"
#include "shell/dispatch.hpp"
#include "shell/headless_desktop.hpp"
#include "shell/quit.hpp"
#include "shell/startup.hpp"

using korvanta::Json;

namespace {

class PromiseResponder : public korvanta::Responder {
 public:
  void resolve(const Json& result) override { promise_.set_value(Json{{"ok", result}}); }
  void reject(const std::string& error) override { promise_.set_value(Json{{"error", error}}); }
  std::future<Json> future() { return promise_.get_future(); }

 private:
  std::promise<Json> promise_;
};

Json run_line(korvanta::App& app, const std::string& line) {
  Json request;
  try {
    request = Json::parse(line);
  } catch (const std::exception& e) {
    return Json{{"error", std::string("invalid request line: ") + e.what()}};
  }
  if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string())
    return Json{{"error", "invalid request line: expected {\"label\",\"cmd\",\"args\"}"}};
  auto responder = std::make_shared<PromiseResponder>();
  auto answer = responder->future();
  korvanta::Invocation call;
  call.label = request.value("label", "main");
  call.command = request["cmd"].get<std::string>();
  call.args = request.value("args", Json::object());
  call.responder = responder;
  if (!korvanta::dispatch_command(app, call)) return Json{{"error", korvanta::command_not_found_text(call.command)}};
  return answer.get();
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  korvanta::HeadlessDesktop desktop(std::cerr);
  korvanta::App app(desktop);
  try {
    korvanta::setup_core(app, std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::cout << run_line(app, line).dump() << std::endl;
    if (auto code = desktop.requested_exit()) {
      korvanta::run_exit_cleanup(app);
      return *code;
    }
  }
  korvanta::run_exit_cleanup(app);
  return 0;
}
