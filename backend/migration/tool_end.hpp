#pragma once
// How a pass's copy tool ended, collected once its output has closed.
#include <chrono>
#include <optional>
#include <string>

#include "migration/sidecar.hpp"

namespace korvanta {

// The copy tool's exit status for a side it could not reach or that refused the sign-in.
inline constexpr int kToolUnconnectedExit = 16;
// The exit status of a copy that ended because a server's connection was lost after signing in.
inline constexpr int kToolLostServerExit = 17;

struct ToolEnd {
  int exit_code = 0;          // the exit status, or 128 + the signal
  std::optional<int> signal;  // the signal that ended it
};

// Waits for the child; one still alive after `grace` has its group killed first.
ToolEnd wait_for_tool_end(SidecarChild& child, std::chrono::milliseconds grace);

// Whether the tool ended with kToolUnconnectedExit.
bool ended_unconnected(const ToolEnd& end);

// The error of a tool that failed without a line saying so: "imapsync ended with exit code {n}."
// or "imapsync was ended by signal {n}."; none for a clean end.
std::optional<std::string> silent_failure_text(const ToolEnd& end);

}  // namespace korvanta
