#pragma once
// A stop request that a connection heeds: the job's stop flag, shared with the job's state. A read
// that waits for the server ends soon after it is set, and no session is opened once it is set.
#include <atomic>
#include <memory>
#include <string_view>

namespace korvanta {

// None for work that nobody stops (connection tests, counts, the pre-flight check).
using StopToken = std::shared_ptr<const std::atomic<bool>>;

inline bool stop_requested(const StopToken& stop) { return stop && stop->load(); }

// The text of a read, a wait or an open that the stop request ended.
inline constexpr std::string_view kStoppedText = "stopped on request";

}  // namespace korvanta
