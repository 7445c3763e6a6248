#include "migration/tool_end.hpp"

#include <fmt/format.h>
#include <signal.h>

#include <condition_variable>
#include <mutex>

#include "common/tasks.hpp"

namespace korvanta {

ToolEnd wait_for_tool_end(SidecarChild& child, std::chrono::milliseconds grace) {
  // The group outlives the child until it is collected, so its number stays the child's.
  pid_t group = child.process_group();
  // Kills the group once the grace is over, unless the child's end stopped it first.
  Task<void> killer = start_task([group, grace](std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    stopped.wait_for(lock, stop, grace, [] { return false; });
    if (!stop.stop_requested() && group > 0) ::kill(-group, SIGKILL);
  });
  int code = child.wait();
  killer.request_stop();
  killer.get();
  return {code, child.end_signal()};
}

bool ended_unconnected(const ToolEnd& end) { return !end.signal && end.exit_code == kToolUnconnectedExit; }

std::optional<std::string> silent_failure_text(const ToolEnd& end) {
  if (end.signal) return fmt::format("imapsync was ended by signal {}.", *end.signal);
  if (end.exit_code != 0) return fmt::format("imapsync ended with exit code {}.", end.exit_code);
  return std::nullopt;
}

}  // namespace korvanta
