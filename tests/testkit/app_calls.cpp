#include "testkit/app_calls.hpp"

#include <future>
#include <memory>

#include "shell/dispatch.hpp"

namespace korvanta::testkit {
namespace {

class PromiseResponder : public Responder {
 public:
  void resolve(const Json& result) override { promise_.set_value(Json{{"ok", result}}); }
  void reject(const std::string& error) override { promise_.set_value(Json{{"error", error}}); }
  std::future<Json> future() { return promise_.get_future(); }

 private:
  std::promise<Json> promise_;
};

}  // namespace

Json call_command(App& app, const std::string& cmd, Json args, const std::string& label) {
  auto responder = std::make_shared<PromiseResponder>();
  auto answer = responder->future();
  Invocation call;
  call.label = label;
  call.command = cmd;
  call.args = std::move(args);
  call.responder = responder;
  if (!dispatch_command(app, call)) return Json{{"error", command_not_found_text(cmd)}};
  return answer.get();
}

}  // namespace korvanta::testkit
