/*
 * Turns the gate's answer into a blocking call: a responder fills a promise, and the caller waits
 * on its future.
 */
#include "shell/awaited_call.hpp"

#include <future>
#include <memory>

#include "shell/dispatch.hpp"

namespace korvanta {
namespace {

class PromiseResponder : public Responder {
 public:
  void resolve(Json result) override { promise_.set_value(Json{{"ok", std::move(result)}}); }
  void reject(const std::string& error) override { promise_.set_value(Json{{"error", error}}); }
  std::future<Json> future() { return promise_.get_future(); }

 private:
  std::promise<Json> promise_;
};

}  // namespace

Json call_and_wait(CommandGate& gate, Invocation call) {
  auto responder = std::make_shared<PromiseResponder>();
  auto answer = responder->future();
  call.responder = responder;
  // Copied before the call is moved; on false nothing settles the promise, so the error is built
  // here instead of waiting.
  std::string name = call.command;
  if (!gate.dispatch(std::move(call))) return Json{{"error", command_not_found_text(name)}};
  return answer.get();
}

}  // namespace korvanta
