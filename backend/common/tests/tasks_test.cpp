/*
 * Checks the thread pool and the handles of single tasks, run on a thread of their own or on a
 * pool. The tests count runs with atomics that outlive the pool or handle under test, so a task
 * run twice, lost or still running after its owner ended shows in the count. Promises fix the
 * order of events where a test needs a task to have begun, or a pool's thread to stay busy. Waits
 * that could hang on a deadlock go through `ends_within`.
 */
#include "common/tasks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "testkit/bounded_wait.hpp"

namespace korvanta {
namespace {

using namespace std::chrono_literals;
using testkit::ends_within;

// A pool thread held until the test lets it go.
struct Gate {
  std::promise<void> open;
  // Must stay declared after `open`, whose future it takes during initialisation.
  std::shared_future<void> opened = open.get_future().share();
  void hold(TaskPool& pool) {
    // The task holds its own copy of the shared future, so it may outlast the Gate; a Gate
    // destroyed unopened breaks its promise, which ends the wait too.
    pool.submit([opened = opened] { opened.wait(); });
  }
};


TEST(TaskPool, WaitReturnsOnlyAfterEveryTaskAndEachIndexRunsOnce) {
  TaskPool pool(3);
  std::atomic<int> done{0};
  for (int i = 0; i < 20; ++i)
    pool.submit([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++done;
    });
  pool.wait();
  EXPECT_EQ(done.load(), 20);

  // No index at all, fewer than the three threads, and more than them.
  for (std::size_t count : {0u, 1u, 7u, 1000u}) {
    std::vector<std::atomic<int>> runs(count);
    for_each_index(pool, count, [&](std::size_t i) { ++runs[i]; });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " " << i;
  }
}

TEST(TaskPool, DroppingThePoolRunsTheTasksAlreadyHandedOver) {
  std::atomic<int> done{0};
  {
    // Declared after `done` and thus destroyed first; with one thread and 2 ms a task, the scope
    // likely ends with tasks still queued.
    TaskPool pool(1);
    for (int i = 0; i < 5; ++i)
      pool.submit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++done;
      });
  }
  EXPECT_EQ(done.load(), 5);
}

TEST(TaskPool, ATaskThatThrowsEndsAloneAndForEachIndexHandsTheFirstFailureOn) {
  TaskPool pool(2);
  std::atomic<int> done{0};
  pool.submit([] { throw std::runtime_error("disk gone"); });
  // Not a std::exception, so a handler for that type alone would let it escape the pool's thread.
  pool.submit([] { throw 7; });
  for (int i = 0; i < 4; ++i) pool.submit([&] { ++done; });
  pool.wait();
  EXPECT_EQ(done.load(), 4);

  std::vector<std::atomic<int>> runs(50);
  try {
    for_each_index(pool, runs.size(), [&](std::size_t i) {
      ++runs[i];
      if (i == 10) throw std::runtime_error("index 10");
    });
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "index 10");
  }
  // The throw at index 10 cancels nothing: the other 49 indices still run, once each.
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << i;
}

TEST(Task, GetGivesTheResultOrRethrowsWhatTheTaskThrewOnEitherKind) {
  TaskPool pool(2);
  auto answer = [] { return 42; };
  auto failing = [] () -> int { throw std::runtime_error("server gone"); };
  EXPECT_EQ(start_task(answer).get(), 42);
  EXPECT_EQ(pool.start(answer).get(), 42);
  Task<int> own = start_task(failing), pooled = pool.start(failing);
  for (Task<int>* task : {&own, &pooled}) {
    try {
      task->get();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "server gone");
    }
    EXPECT_FALSE(task->valid());
  }
  // What no get() took is dropped with the handle, which still waits for the end of a task begun.
  std::atomic<bool> ended{false};
  std::promise<void> began;
  {
    Task<void> dropped = start_task([&] {
      began.set_value();
      std::this_thread::yield();
      ended = true;
      throw 7;
    });
    began.get_future().wait();
  }
  EXPECT_TRUE(ended);
}

TEST(TaskPool, AWaitOnWorkQueuedBehindAFullPoolRunsItOnTheWaitingThread) {
  TaskPool pool(1);
  // The pool's only thread waits on a task queued behind it, and splits work over the pool.
  int inner = ends_within(5s, "a nested wait on a pool of one thread", [&] {
    return pool.start([&] {
      std::vector<int> runs(100);
      for_each_index(pool, runs.size(), [&](std::size_t i) { ++runs[i]; });
      // 1 from the nested task plus 100 elements equal to 1 gives the 101 expected below.
      return pool.start([] { return 1; }).get() + std::count(runs.begin(), runs.end(), 1);
    }).get();
  });
  EXPECT_EQ(inner, 101);
}

TEST(Task, EndingTheHandleStopsTheTaskAndLeavesNothingOfItRunning) {
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watched = held;
  std::promise<void> began;
  // The closure takes the only strong reference, so `watched` expires just when the closure is
  // destroyed.
  Task<void> task = start_task([held = std::move(held), &began](std::stop_token stop) {
    began.set_value();
    while (!stop.stop_requested()) std::this_thread::yield();
  });
  began.get_future().wait();
  ends_within(5s, "a handle's end with its task stopped", [&] { task = Task<void>(); });
  EXPECT_TRUE(watched.expired()) << "the task's captures outlived its handle";

  // On a pool whose thread is busy, a task not begun goes unrun with its handle, at once.
  TaskPool pool(1);
  Gate gate;
  gate.hold(pool);
  std::atomic<bool> ran{false};
  held = std::make_shared<int>(0);
  watched = held;
  ends_within(5s, "dropping a queued task", [&] {
    Task<void> queued = pool.start([&ran, held = std::move(held)] { ran = true; });
  });
  // Checked while the gate is still shut, so the captures cannot have gone by the pool's thread
  // reaching the task.
  EXPECT_TRUE(watched.expired()) << "a dropped task's captures stayed in the queue";
  gate.open.set_value();
  pool.wait();
  EXPECT_FALSE(ran);
}

TEST(TaskPool, DroppingThePoolRunsTheStartedTasksWhoseHandlesWait) {
  std::atomic<int> done{0};
  // Outlives the pool, so that its result is read after the pool is gone.
  std::optional<Task<int>> later;
  {
    TaskPool pool(1);
    Gate gate;
    gate.hold(pool);
    later = pool.start([&] { return ++done; });
    gate.open.set_value();
  }
  EXPECT_EQ(done.load(), 1);
  EXPECT_EQ(later->get(), 1);
}

}  // namespace
}  // namespace korvanta
