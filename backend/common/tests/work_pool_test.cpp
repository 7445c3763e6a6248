#include "common/work_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace korvanta {
namespace {

TEST(WorkPool, WaitReturnsOnlyAfterEveryTaskAndEachIndexRunsOnce) {
  WorkPool pool(3);
  std::atomic<int> done{0};
  for (int i = 0; i < 20; ++i)
    pool.submit([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++done;
    });
  pool.wait();
  EXPECT_EQ(done.load(), 20);

  for (std::size_t count : {0u, 1u, 7u, 1000u}) {
    std::vector<std::atomic<int>> runs(count);
    for_each_index(pool, count, [&](std::size_t i) { ++runs[i]; });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " " << i;
  }
}

TEST(WorkPool, DroppingThePoolRunsTheTasksAlreadyHandedOver) {
  std::atomic<int> done{0};
  {
    WorkPool pool(1);
    for (int i = 0; i < 5; ++i)
      pool.submit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++done;
      });
  }
  EXPECT_EQ(done.load(), 5);
}

}  // namespace
}  // namespace korvanta
