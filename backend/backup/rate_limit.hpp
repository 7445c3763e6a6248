#pragma once
// The limits a run keeps across all its connections: at most so many messages and so many
// kilobytes a second, measured from the run's start. One bucket per limit is shared by every
// connection: each message (or each message's bytes) takes its share of time after the ones before
// it, and time left unused is saved up for at most a second.
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace korvanta::backup {

struct RateLimits {
  std::optional<std::uint32_t> messages_per_second;  // none or 0: no limit
  std::optional<std::uint32_t> kilobytes_per_second;

  bool any() const;
};

// "Running limited: at most 20 emails per second and 100 KB per second across all connections."
std::string rate_limits_line(const RateLimits& limits);

// The time a limiter reads and waits on; tests give one of their own.
struct PaceClock {
  using time_point = std::chrono::steady_clock::time_point;
  std::function<time_point()> now;
  std::function<void(time_point)> sleep_until;
};
PaceClock steady_pace_clock();

class RateLimiter {
 public:
  // `stopped` cuts a wait short (a stop request of the job).
  RateLimiter(const RateLimits& limits, std::function<bool()> stopped, PaceClock clock = steady_pace_clock());

  // Waits until one more message may be fetched.
  void before_message();
  // Counts a fetched message's bytes and waits until they are within the transfer rate.
  void after_message(std::uint64_t bytes);

 private:
  using time_point = PaceClock::time_point;
  struct Bucket {
    double per_second = 0;  // 0: no limit
    time_point next;        // when the next share begins
  };

  // Books `units` in the bucket; answers when its share begins and when it ends.
  std::pair<time_point, time_point> book(Bucket& bucket, double units);
  void wait_until(time_point t) const;

  PaceClock clock_;
  std::function<bool()> stopped_;
  std::mutex mutex_;
  Bucket messages_;
  Bucket bytes_;
};

}  // namespace korvanta::backup
