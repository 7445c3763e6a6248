#pragma once
#include <functional>
#include <utility>

#include "common/tasks.hpp"

namespace korvanta {

// A fixed pool of worker threads on which command bodies run as tasks.
class TaskRuntime : public TaskPool {
 public:
  using TaskPool::TaskPool;
  void spawn(std::function<void()> task) { submit(std::move(task)); }
};

}  // namespace korvanta
