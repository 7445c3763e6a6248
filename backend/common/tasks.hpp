#pragma once
// Tasks: the one way the back end runs work on other threads. Three kinds, one contract.
//
//  * start_task(fn): fn runs on a thread of its own, begun at once. For work that must go on side
//    by side with its starter (the other end of a transfer, a server's loop, what a producer feeds)
//    or that blocks for long.
//  * TaskPool::start(fn): fn runs on one of the pool's fixed threads once one is free. For work that
//    is split up only to be done sooner. TaskPool::submit(fn) hands over work without a handle.
//  * start_detached(fn): fn runs on a thread nobody waits for. Only for work that holds every thing
//    it touches (by value or shared ownership) and ends by itself within a bound of its own.
//
// The handle of the first two, Task<T>:
//  * fn takes no argument or a std::stop_token; request_stop() sets the token. Nothing forces fn
//    to end: it looks at the token where it can stop.
//  * wait() returns once fn has ended; several threads may wait at once. get() waits, then gives
//    fn's result or rethrows what fn threw; it is called once and leaves the handle empty.
//  * A wait on a task that has not begun runs it on the waiting thread. A pool thread that waits on
//    work queued behind it therefore does that work itself rather than block the pool.
//  * Destroying (or assigning over) a handle ends its task first: one not begun is dropped unrun,
//    one running is asked to stop and waited for. No task outlives its handle, so what fn uses by
//    reference needs to outlive only the handle. What fn threw and no get() took is dropped there.
// What escapes a submitted or detached fn is dropped: whoever must know of a failure catches it in
// fn, or takes a handle. Starting a thread that the system refuses throws std::system_error.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvanta {

namespace task_detail {

// What a task's handle, and the thread or pool that runs it, share.
class TaskState {
 public:
  virtual ~TaskState() = default;
  // Runs the body on the calling thread unless it was claimed before (run, running or dropped).
  void run();
  // Drops the body unrun, and what it holds, when nobody claimed it yet.
  void drop();
  // Returns once the body ended or was dropped, running it here when nobody claimed it yet.
  void wait();
  void request_stop() { stop_.request_stop(); }
  // After wait(): rethrows what the body threw, which the state then no longer holds (the
  // caller alone then owns it, whichever thread lets the state go last).
  void rethrow();

 protected:
  virtual void body(std::stop_token stop) = 0;
  virtual void discard() = 0;

 private:
  bool claim() { return !claimed_.exchange(true); }
  void finish(std::exception_ptr failure);

  std::atomic<bool> claimed_{false};
  std::stop_source stop_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::exception_ptr failure_;
};

template <class T>
class Outcome : public TaskState {
 public:
  T take() { return std::move(*value_); }

 protected:
  std::optional<T> value_;
};

template <>
class Outcome<void> : public TaskState {
 public:
  void take() {}
};

template <class F>
decltype(auto) call(F& fn, std::stop_token stop) {
  if constexpr (std::is_invocable_v<F&, std::stop_token>)
    return fn(std::move(stop));
  else
    return fn();
}

template <class F>
using ResultOf = decltype(call(std::declval<F&>(), std::stop_token()));

template <class F>
class Body final : public Outcome<ResultOf<F>> {
 public:
  explicit Body(F fn) : fn_(std::move(fn)) {}

 private:
  void discard() override { fn_.reset(); }
  void body(std::stop_token stop) override {
    struct Release {  // what fn holds goes with its end, whatever the handle or a queue still holds
      Body& task;
      ~Release() { task.discard(); }
    } release{*this};
    if constexpr (std::is_void_v<ResultOf<F>>)
      call(*fn_, std::move(stop));
    else
      this->value_.emplace(call(*fn_, std::move(stop)));
  }

  std::optional<F> fn_;
};

}  // namespace task_detail

class TaskPool;

template <class T>
class Task {
 public:
  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&& other) noexcept {
    end();
    state_ = std::move(other.state_);
    thread_ = std::move(other.thread_);
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { end(); }

  // Whether the handle holds a task whose result get() has not taken.
  bool valid() const { return state_ != nullptr; }
  void request_stop() { state_->request_stop(); }
  void wait() const { state_->wait(); }
  T get() {
    std::shared_ptr<task_detail::Outcome<T>> state = std::move(state_);
    state->wait();
    if (thread_.joinable()) thread_.join();
    state->rethrow();
    return state->take();
  }

 private:
  template <class F>
  friend Task<task_detail::ResultOf<F>> start_task(F fn);
  friend class TaskPool;

  explicit Task(std::shared_ptr<task_detail::Outcome<T>> state) : state_(std::move(state)) {}

  void end() noexcept {
    if (state_) {
      state_->drop();
      state_->request_stop();
      state_->wait();
      state_.reset();
    }
    if (thread_.joinable()) thread_.join();
  }

  std::shared_ptr<task_detail::Outcome<T>> state_;
  std::thread thread_;  // of a task started on a thread of its own
};

template <class F>
Task<task_detail::ResultOf<F>> start_task(F fn) {
  auto state = std::make_shared<task_detail::Body<F>>(std::move(fn));
  Task<task_detail::ResultOf<F>> task(state);
  task.thread_ = std::thread([state] { state->run(); });
  return task;
}

void start_detached(std::function<void()> fn);

// A fixed number of threads that carry out tasks in the order handed over, side by side.
class TaskPool {
 public:
  // `threads` of at least 1.
  explicit TaskPool(unsigned threads);
  // Runs the tasks already handed over (submitted ones, and started ones whose handles still
  // wait), then ends the threads.
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  template <class F>
  Task<task_detail::ResultOf<F>> start(F fn) {
    auto state = std::make_shared<task_detail::Body<F>>(std::move(fn));
    enqueue(state, false);
    return Task<task_detail::ResultOf<F>>(std::move(state));
  }
  void submit(std::function<void()> fn);
  // Returns once every submitted task has ended (not those with handles: their handles wait).
  void wait();

 private:
  void enqueue(std::shared_ptr<task_detail::TaskState> state, bool submitted);
  void work();

  struct Queued {
    std::shared_ptr<task_detail::TaskState> state;
    bool submitted;
  };

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Queued> queue_;
  std::size_t submitted_open_ = 0;  // submitted tasks not yet ended
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

// How many threads a pool for disk and checksum work gets on this machine (1 to 8).
unsigned disk_work_threads();
// One thread for each core of the machine: for reading and hashing many files at once.
unsigned core_threads();

// Calls `task(i)` for every i below `count`, on the pool's threads and the calling one, and returns
// when all are done; then throws the first exception a call threw, if any. Safe from a task of
// the same pool.
void for_each_index(TaskPool& pool, std::size_t count, const std::function<void(std::size_t)>& task);

}  // namespace korvanta
