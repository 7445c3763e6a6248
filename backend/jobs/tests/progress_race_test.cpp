// The live progress under concurrent use: pollers read it from several threads while a worker
// appends lines, a stop arrives in the middle, and the next job takes the slot once the worker
// has ended. Built with ThreadSanitizer as well, where any data race fails the test.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "app/quit_state.hpp"
#include "common/errors.hpp"
#include "jobs/job_slot.hpp"
#include "jobs/job_stop.hpp"
#include "jobs/progress_answers.hpp"

namespace korvanta {
namespace {

// A run's worker: reports until it is asked to stop (or has reported `limit` times), then ends
// once `may_end` is set, as a run that still writes its last files after the stop.
void work(std::shared_ptr<JobState> job, int limit, std::atomic<int>& reports, const std::atomic<bool>& may_end) {
  for (int i = 0; i < limit && !job->stop_requested->load(); ++i) {
    job->progress->update([i](LiveProgress& p) {
      p.current_folder = "Folder " + std::to_string(i % 7);
      ++p.processed_messages;
      p.transferred_bytes += 512;
      push_log_line(p, "saved " + std::to_string(i));
      push_debug_line(p, "FETCH " + std::to_string(i));
      if (i % 3 == 0) push_warning(p, "warning " + std::to_string(i));
      if (i % 50 == 0) push_error(p, "error " + std::to_string(i));
    });
    reports.fetch_add(1);
  }
  while (!may_end.load()) std::this_thread::yield();
  finish_run(*job);
}

struct PollStats {
  std::atomic<int> polls{0};
  std::atomic<int> faults{0};
};

// Polls like the page and checks what each answer may never show.
void poll(JobSlot& state, const std::atomic<bool>& done, PollStats& stats) {
  std::uint64_t last_elapsed = 0;
  std::uint64_t last_run = 0;
  while (!done.load()) {
    auto run = state.job()->run_number;
    Json answer = live_progress_answer(state);
    if (run != last_run) last_elapsed = 0, last_run = run;
    auto elapsed = answer["elapsedSeconds"].get<std::uint64_t>();
    bool bad = answer["logLines"].size() > kVisibleLogCapacity || answer["warnings"].size() > kWarningCapacity ||
               !answer["debugLog"].empty() || elapsed < last_elapsed;
    last_elapsed = elapsed;
    if (stats.polls.fetch_add(1) % 25 == 0 && debug_log_answer(state).size() > kDebugLogCapacity) bad = true;
    if (bad) stats.faults.fetch_add(1);
  }
}

TEST(ProgressRace, PollersWorkerStopAndNextStartShareTheStateSafely) {
  JobSlot state;
  std::atomic<bool> done{false};
  PollStats stats;
  std::vector<std::thread> pollers;
  for (int i = 0; i < 4; ++i) pollers.emplace_back([&] { poll(state, done, stats); });

  std::atomic<int> first_reports{0};
  std::atomic<bool> first_may_end{false};
  auto first = install_new_job(state).value();
  std::thread first_worker(work, first, 1'000'000, std::ref(first_reports), std::cref(first_may_end));
  while (first_reports.load() < 2'000) std::this_thread::yield();
  Json stop_answer = stop_current_job(state).value();
  bool refused_while_stopping = !install_new_job(state);
  first_may_end.store(true);
  first_worker.join();

  std::atomic<int> second_reports{0};
  std::atomic<bool> second_may_end{true};
  auto second = install_new_job(state).value();
  std::thread second_worker(work, second, 3'000, std::ref(second_reports), std::cref(second_may_end));
  second_worker.join();
  while (stats.polls.load() < 200) std::this_thread::yield();
  done.store(true);
  for (auto& t : pollers) t.join();

  EXPECT_EQ(stop_answer, Json(kJobStoppedLine));
  EXPECT_TRUE(refused_while_stopping);
  EXPECT_FALSE(first->running.load());
  EXPECT_EQ(stats.faults.load(), 0);
  EXPECT_EQ(second_reports.load(), 3'000);
  Json last = live_progress_answer(state);
  EXPECT_EQ(last["finished"], true);
  EXPECT_EQ(last["processedMessages"], 3'000);
  EXPECT_EQ(last["errors"].size(), 60u);
  EXPECT_EQ(last["warnings"].size(), 500u);
  EXPECT_EQ(last["logLines"].back(), "saved 2999");
}

}  // namespace
}  // namespace korvanta
