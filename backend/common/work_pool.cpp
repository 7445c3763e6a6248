#include "common/work_pool.hpp"

#include <algorithm>
#include <atomic>
#include <exception>

namespace korvanta {

WorkPool::WorkPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkPool::submit(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkPool::wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void WorkPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    if (queue_.empty()) return;  // closing, and nothing left to do
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    try {
      task();
    } catch (...) {  // the task's own concern; the thread must outlive it
    }
    lock.lock();
    --running_;
    if (queue_.empty() && running_ == 0) idle_.notify_all();
  }
}

unsigned disk_work_threads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

unsigned core_threads() { return std::max(std::thread::hardware_concurrency(), 1u); }

void for_each_index(WorkPool& pool, std::size_t count, const std::function<void(std::size_t)>& task) {
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::exception_ptr first_failure;
  std::size_t shares = std::min<std::size_t>(count, 4 * core_threads());
  for (std::size_t s = 0; s < shares; ++s)
    pool.submit([&] {
      for (std::size_t i = next++; i < count; i = next++) try {
          task(i);
        } catch (...) {
          std::lock_guard lock(mutex);
          if (!first_failure) first_failure = std::current_exception();
        }
    });
  pool.wait();
  if (first_failure) std::rethrow_exception(first_failure);
}

}  // namespace korvanta
