#pragma once
// One command call made from inside the program (the command driver, tests) that waits for its
// answer: {"ok": result} or {"error": text}, as the driver prints it.
#include "common/json.hpp"
#include "shell/command.hpp"
#include "shell/dispatch.hpp"

namespace korvanta {

// Runs the call through the window gate and waits; `call.responder` is set here.
Json call_and_wait(CommandGate& gate, Invocation call);

}  // namespace korvanta
