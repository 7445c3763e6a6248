#include "common/tasks.hpp"

#include <algorithm>

namespace korvanta {
namespace task_detail {

void TaskState::run() {
  if (!claim()) return;
  std::exception_ptr failure;
  try {
    body(stop_.get_token());
  } catch (...) {
    failure = std::current_exception();
  }
  finish(std::move(failure));
}

void TaskState::drop() {
  if (!claim()) return;
  discard();
  finish(nullptr);
}

void TaskState::wait() {
  run();
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return done_; });
}

void TaskState::rethrow() {
  if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void TaskState::finish(std::exception_ptr failure) {
  {
    std::lock_guard lock(mutex_);
    failure_ = std::move(failure);
    done_ = true;
  }
  ended_.notify_all();
}

}  // namespace task_detail

void start_detached(std::function<void()> fn) {
  std::thread([fn = std::move(fn)]() mutable {
    try {
      fn();
    } catch (...) {  // nobody waits for it: what it must tell, it tells itself
    }
  }).detach();
}

TaskPool::TaskPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void TaskPool::submit(std::function<void()> fn) {
  enqueue(std::make_shared<task_detail::Body<std::function<void()>>>(std::move(fn)), true);
}

void TaskPool::enqueue(std::shared_ptr<task_detail::TaskState> state, bool submitted) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(state), submitted});
    if (submitted) ++submitted_open_;
  }
  wake_.notify_one();
}

void TaskPool::wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return submitted_open_ == 0; });
}

void TaskPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    if (queue_.empty()) return;  // closing, and nothing left to do
    Queued task = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    task.state->run();  // a started task whose waiter ran or dropped it is no longer to run
    task.state.reset();
    lock.lock();
    if (task.submitted && --submitted_open_ == 0) idle_.notify_all();
  }
}

unsigned disk_work_threads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

unsigned core_threads() { return std::max(std::thread::hardware_concurrency(), 1u); }

void for_each_index(TaskPool& pool, std::size_t count, const std::function<void(std::size_t)>& task) {
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::exception_ptr first_failure;
  auto share = [&] {
    for (std::size_t i = next++; i < count; i = next++) try {
        task(i);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!first_failure) first_failure = std::current_exception();
      }
  };
  std::size_t shares = std::min<std::size_t>(count, 4 * core_threads());
  std::vector<Task<void>> others;
  for (std::size_t s = 1; s < shares; ++s) others.push_back(pool.start(share));
  if (shares > 0) share();
  for (Task<void>& other : others) other.wait();  // runs here each share no thread took up
  if (first_failure) std::rethrow_exception(first_failure);
}

}  // namespace korvanta
