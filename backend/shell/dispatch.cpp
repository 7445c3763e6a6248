/*
 * Finds a command by name, checks the calling window's label against its entry, and runs its body
 * at once or as a task. Both ways end in run_body, which settles the responder with the result or
 * the exception's text.
 */
#include "shell/dispatch.hpp"

#include <algorithm>

#include "common/failure_codes.hpp"

namespace korvanta {

bool gate_admits(const CommandEntry& entry, std::string_view label) {
  return std::find(entry.windows.begin(), entry.windows.end(), label) != entry.windows.end();
}

namespace {

void run_body(const CommandEntry& entry, const Invocation& call) {
  CommandContext ctx(call.label, call.args);
  ctx.set_command_name(entry.name);
  ctx.set_raw_request(call.body, call.headers);
  try {
    call.responder->resolve(entry.body(ctx));
  } catch (const std::exception& e) {
    call.responder->reject(e.what());
  }
}

}  // namespace

bool CommandGate::dispatch(Invocation call) {
  auto it = std::find_if(table_.begin(), table_.end(), [&](const CommandEntry& e) { return e.name == call.command; });
  if (it == table_.end() && call.label == kMainWindow) return false;
  if (it == table_.end() || !gate_admits(*it, call.label)) {
    call.responder->reject(std::string(kNotAllowedCode));
    return true;
  }
  if (it->runs == Runs::Sync) {
    run_body(*it, call);
  } else {
    // The task keeps only a pointer to the entry, so the table must stay unchanged while tasks are
    // pending.
    const CommandEntry* entry = &*it;
    runtime_.submit([entry, call = std::move(call)] { run_body(*entry, call); });
  }
  return true;
}

}  // namespace korvanta
