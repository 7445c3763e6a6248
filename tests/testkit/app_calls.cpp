#include "testkit/app_calls.hpp"

#include "shell/awaited_call.hpp"

namespace korvanta::testkit {

Json call_command(App& app, const std::string& cmd, Json args, const std::string& label) {
  Invocation call;
  call.label = label;
  call.command = cmd;
  call.args = std::move(args);
  return call_and_wait(app.gate(), std::move(call));
}

}  // namespace korvanta::testkit
