#pragma once
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace korvanta {

// The stack of the thread that builds the built-in configuration.
inline constexpr std::size_t kConfigurationStackBytes = 8 * 1024 * 1024;

// Runs `work` on a new thread with an 8 MiB stack and waits for it to end.
// Throws std::runtime_error("unable to create thread with 8MiB stack") when the thread cannot be
// made. When `work` fails (throws), one line goes to standard error and the process ends with
// exit code 101.
void run_on_configuration_thread(const std::function<void()>& work);

// Builds the configuration with `build` on that thread and hands it back.
template <class Build>
std::invoke_result_t<Build> build_on_configuration_thread(Build&& build) {
  std::optional<std::invoke_result_t<Build>> result;
  run_on_configuration_thread([&] { result.emplace(build()); });
  return std::move(*result);
}

}  // namespace korvanta
