#pragma once
// A few threads that carry out tasks handed to them, in any order and side by side.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvanta {

class WorkPool {
 public:
  // `threads` of at least 1.
  explicit WorkPool(unsigned threads);
  // Waits for the tasks already handed over.
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // A task that throws ends there: its thread goes on with the next task. Whoever must know of
  // the failure catches it inside the task (as for_each_index does).
  void submit(std::function<void()> task);
  // Returns once every task handed over so far has run.
  void wait();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  std::size_t running_ = 0;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

// How many threads a pool for disk and checksum work gets on this machine (1 to 8).
unsigned disk_work_threads();
// One thread for each core of the machine: for reading and hashing many files at once.
unsigned core_threads();

// Calls `task(i)` for every i below `count` on the pool's threads and returns when all are done;
// then throws the first exception a call threw, if any.
void for_each_index(WorkPool& pool, std::size_t count, const std::function<void(std::size_t)>& task);

}  // namespace korvanta
