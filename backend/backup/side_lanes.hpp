#pragma once
// The further connections of a folder pass that serves folders side by side, each with a worker
// of its own: they sign in while the run still counts, serve folders once the pass begins, and
// log out when no folder is left, while the run goes on; the pass does not wait for a connection
// still signing in when it has no folder left.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "backup/progress.hpp"
#include "backup/run_lane.hpp"
#include "common/expected.hpp"
#include "common/tasks.hpp"

namespace korvanta::backup {

class SideLane;

class SideLanes {
 public:
  // What a worker does on its lane once it serves the pass: takes folders until none is left.
  using Serve = std::function<void(LaneState&)>;

  // `count` connections like `own`, of the run told through `link`.
  SideLanes(const RunConnection& own, BackupJobLink& link, std::size_t count, Serve serve);
  // Lets the workers go without serving when the pass has not begun, and waits for their end.
  ~SideLanes();
  SideLanes(const SideLanes&) = delete;
  SideLanes& operator=(const SideLanes&) = delete;

  void begin_pass();
  // Once no folder is left: waits until every worker serving the pass has left the run's state,
  // and lets no other worker enter it.
  void wait_served();
  // After that: adds the counts of fetches of the workers that are done to `into`; rethrows what
  // escaped one of them.
  void collect(FetchState& into);

  // For the workers: waits for the pass; true when the worker is to serve it (it then counts as
  // serving), false when the run ended before the pass or the pass is over.
  bool enter_pass();
  // For the workers: a sign-in the server refused, told once.
  void refused(const Failure& failure);
  // For the workers: done with the run, having served the pass or not (what it fetched and what
  // escaped it are final).
  void done(const SideLane* lane, bool served);
  void serve(LaneState& lane) const { serve_(lane); }

 private:
  enum class Turn { Wait, Serve, Leave };
  void let_go(Turn turn);

  BackupJobLink& link_;
  Serve serve_;
  std::vector<std::unique_ptr<SideLane>> lanes_;
  std::vector<Task<void>> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Turn turn_ = Turn::Wait;
  bool pass_over_ = false;
  std::size_t serving_ = 0;
  std::set<const SideLane*> done_;  // the workers done with the run
  std::atomic<bool> refusal_told_{false};
};

}  // namespace korvanta::backup
