#include "backup/side_lanes.hpp"

#include <fmt/format.h>

#include <exception>

#include "common/failure_text.hpp"

namespace korvanta::backup {
namespace {

// The pass's counts of fetches, over all its connections.
void add_fetch_counts(FetchState& into, const FetchState& from) {
  into.bundled_messages += from.bundled_messages;
  into.single_fetches += from.single_fetches;
  into.bundles += from.bundles;
  into.bundles_off = into.bundles_off || from.bundles_off;
}

}  // namespace

// A further connection of the pass and its worker: it signs in as soon as it is made, then waits
// for the pass and serves folders until none is left; signed in only after the pass ran out of
// folders, it serves none. A sign-in the server refuses leaves the folders to the other
// connections, told once in the log.
class SideLane {
 public:
  SideLane(const RunConnection& own, SideLanes& group) : group_(group), lane_{another_connection(own), {}} {}

  void work() {
    bool open = false, serving = false;
    try {
      open = sign_in();
      serving = open && group_.enter_pass();
      if (serving) group_.serve(lane_);
    } catch (...) {
      fault_ = std::current_exception();
    }
    group_.done(this, serving);
    if (open && !fault_) logout_quietly(*lane_.connection.session);
  }

  // What escaped the worker, rethrown on the run's thread.
  void rethrow_fault() const {
    if (fault_) std::rethrow_exception(fault_);
  }
  const FetchState& fetch() const { return lane_.fetch; }

 private:
  bool sign_in() {
    auto opened = open_new_session(lane_.connection);
    if (!opened) group_.refused(opened.failure());
    return opened.ok();
  }

  SideLanes& group_;
  LaneState lane_;
  std::exception_ptr fault_;
};

SideLanes::SideLanes(const RunConnection& own, BackupJobLink& link, std::size_t count, Serve serve)
    : link_(link), serve_(std::move(serve)) {
  for (std::size_t i = 0; i < count; ++i) lanes_.push_back(std::make_unique<SideLane>(own, *this));
  for (auto& lane : lanes_) workers_.push_back(start_task([lane = lane.get()] { lane->work(); }));
}

void SideLanes::begin_pass() { let_go(Turn::Serve); }

SideLanes::~SideLanes() {
  let_go(Turn::Leave);
  workers_.clear();  // waits for each worker that began; drops one that did not
}

void SideLanes::done(const SideLane* lane, bool served) {
  std::lock_guard lock(mutex_);
  done_.insert(lane);
  serving_ -= served ? 1 : 0;
  changed_.notify_all();
}

void SideLanes::wait_served() {
  std::unique_lock lock(mutex_);
  pass_over_ = true;
  changed_.wait(lock, [this] { return serving_ == 0; });
}

void SideLanes::let_go(Turn turn) {
  std::lock_guard lock(mutex_);
  if (turn_ == Turn::Wait) turn_ = turn;
  changed_.notify_all();
}

bool SideLanes::enter_pass() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return turn_ != Turn::Wait; });
  if (turn_ != Turn::Serve || pass_over_) return false;
  serving_ += 1;
  return true;
}

void SideLanes::refused(const Failure& failure) {
  if (link_.stop_requested() || refusal_told_.exchange(true)) return;
  link_.update(log_line(fmt::format(
      "The server did not accept another connection ({}); the folders are saved over the connections already open.",
      failure_text(failure))));
}

void SideLanes::collect(FetchState& into) {
  std::lock_guard lock(mutex_);
  for (const auto& lane : lanes_) {
    if (!done_.contains(lane.get())) continue;  // still signing in: it serves nothing
    lane->rethrow_fault();
    add_fetch_counts(into, lane->fetch());
  }
}

}  // namespace korvanta::backup
