#pragma once
// A wait a test bounds from above: the work runs on a thread of its own and its result is given
// when it ends within the bound. A work still running past its bound (a deadline that is gone, a
// wait that never ends) fails the test at once, naming what did not end, and ends the test
// process, since a thread blocked for good cannot be stopped.
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>

namespace korvanta::testkit {

[[noreturn]] void fail_past_bound(const char* what, std::chrono::milliseconds bound);

template <class Work>
std::invoke_result_t<Work> ends_within(std::chrono::milliseconds bound, const char* what, Work work) {
  auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
  auto result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (result.wait_for(bound) != std::future_status::ready) fail_past_bound(what, bound);
  return result.get();
}

}  // namespace korvanta::testkit
