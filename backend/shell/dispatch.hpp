#pragma once
#include <string_view>

#include "common/tasks.hpp"
#include "shell/command.hpp"

namespace korvanta {

// Whether a window with this label may call the command: its entry names the window.
bool gate_admits(const CommandEntry& entry, std::string_view label);

// The window gate over the program's command table: checks the calling window against the
// command's entry, then runs the named body synchronously or as a task on the runtime. A name
// that is no command is told as such only to the main window; any other caller is refused. The
// table and the runtime outlive the gate.
class CommandGate {
 public:
  CommandGate(const CommandList& table, TaskPool& runtime) : table_(table), runtime_(runtime) {}

  const CommandList& table() const { return table_; }

  // Returns false (and leaves the responder untouched) when the name is no command of the program.
  bool dispatch(Invocation invocation);

 private:
  const CommandList& table_;
  TaskPool& runtime_;
};

}  // namespace korvanta
