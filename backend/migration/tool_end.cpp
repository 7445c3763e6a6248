#include "migration/tool_end.hpp"

#include <fmt/format.h>
#include <signal.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace korvanta {

ToolEnd wait_for_tool_end(SidecarChild& child, std::chrono::milliseconds grace) {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  // The group outlives the child until it is collected, so its number stays the child's.
  pid_t group = child.process_group();
  std::thread killer([&] {
    std::unique_lock lock(mutex);
    if (!ended.wait_for(lock, grace, [&] { return done; }) && group > 0) ::kill(-group, SIGKILL);
  });
  int code = child.wait();
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  ended.notify_one();
  killer.join();
  return {code, child.end_signal()};
}

bool ended_unconnected(const ToolEnd& end) { return !end.signal && end.exit_code == kToolUnconnectedExit; }

std::optional<std::string> silent_failure_text(const ToolEnd& end) {
  if (end.signal) return fmt::format("imapsync was ended by signal {}.", *end.signal);
  if (end.exit_code != 0) return fmt::format("imapsync ended with exit code {}.", end.exit_code);
  return std::nullopt;
}

}  // namespace korvanta
