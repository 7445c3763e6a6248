#include "shell/dispatch.hpp"

#include <algorithm>

#include "shell/app.hpp"
#include "shell/command_lists.hpp"

namespace korvanta {

bool gate_admits(std::string_view label, std::string_view command) {
  if (label == "main") return true;
  if (label == "explorer")
    return std::find(kExplorerCommands.begin(), kExplorerCommands.end(), command) != kExplorerCommands.end();
  if (label == "print") return command == "print_take_document";
  return false;
}

const CommandList& command_table() {
  static const CommandList table = [] {
    CommandList all;
    for (auto* list : {&shell_commands, &explorer_commands, &mail_commands, &job_commands, &preflight_commands,
                       &discovery_commands, &verification_commands}) {
      for (auto& entry : (*list)()) all.push_back(std::move(entry));
    }
    return all;
  }();
  return table;
}

void require_caller(const CommandContext& ctx, std::string_view label) {
  if (ctx.label() != label) throw CommandError("NOT_ALLOWED");
}

namespace {

void run_body(App& app, const CommandEntry& entry, const Invocation& call) {
  CommandContext ctx(app, call.label, call.args);
  ctx.set_command_name(entry.name);
  ctx.set_raw_request(call.body, call.headers);
  try {
    call.responder->resolve(entry.body(ctx));
  } catch (const std::exception& e) {
    call.responder->reject(e.what());
  }
}

}  // namespace

bool dispatch_command(App& app, Invocation call) {
  if (!gate_admits(call.label, call.command)) {
    call.responder->reject("NOT_ALLOWED");
    return true;
  }
  const auto& table = command_table();
  auto it = std::find_if(table.begin(), table.end(), [&](const CommandEntry& e) { return e.name == call.command; });
  if (it == table.end()) return false;
  if (it->runs == Runs::Sync) {
    run_body(app, *it, call);
  } else {
    const CommandEntry* entry = &*it;
    app.runtime().spawn([&app, entry, call = std::move(call)] { run_body(app, *entry, call); });
  }
  return true;
}

}  // namespace korvanta
