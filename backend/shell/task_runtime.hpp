#pragma once
#include <functional>
#include <utility>

#include "common/work_pool.hpp"

namespace korvanta {

// A fixed pool of worker threads on which command bodies run as tasks.
class TaskRuntime : public WorkPool {
 public:
  using WorkPool::WorkPool;
  void spawn(std::function<void()> task) { submit(std::move(task)); }
};

}  // namespace korvanta
