#pragma once
#include <glib.h>

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace korvanta {

// Whether the calling thread runs the window event loop.
inline bool on_main_thread() { return g_main_context_is_owner(g_main_context_default()); }

// Queues work for the event loop; it runs on the next turn of the loop.
void post_to_main(std::function<void()> work);

// Runs work on the event-loop thread and waits for its result; runs it at once when the caller
// is that thread. Exceptions of the work reach the caller.
template <class Work>
std::invoke_result_t<Work> run_on_main_and_wait(Work&& work) {
  if (on_main_thread()) return work();
  using Result = std::invoke_result_t<Work>;
  auto promise = std::make_shared<std::promise<Result>>();
  auto future = promise->get_future();
  post_to_main([promise, &work] {
    try {
      if constexpr (std::is_void_v<Result>) {
        work();
        promise->set_value();
      } else {
        promise->set_value(work());
      }
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  });
  return future.get();
}

// Waits for an answer that the event loop gives later (a dialog's response). `start` runs on
// the event-loop thread and receives the function that delivers the answer. From the event-loop
// thread itself, the loop keeps running while it waits.
template <class Answer>
Answer wait_for_main(std::function<void(std::function<void(Answer)>)> start) {
  auto promise = std::make_shared<std::promise<Answer>>();
  auto future = promise->get_future();
  auto deliver = [promise](Answer answer) { promise->set_value(std::move(answer)); };
  if (on_main_thread()) {
    start(deliver);
    while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) g_main_context_iteration(nullptr, TRUE);
    return future.get();
  }
  post_to_main([start = std::move(start), deliver] { start(deliver); });
  return future.get();
}

}  // namespace korvanta
