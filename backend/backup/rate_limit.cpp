/*
 * Paces a run by booking shares of time in two buckets, one for messages and one for bytes. A
 * caller books its share under the mutex and then waits outside it, so a waiting connection does
 * not keep others from booking. Message shares are waited for before the fetch, byte shares after
 * it, when the size is known.
 */
#include "backup/rate_limit.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <thread>

namespace korvanta::backup {
namespace {

constexpr auto kSavedUp = std::chrono::seconds(1);
// A stop request is looked at at least this often while a limit waits.
constexpr auto kStopLook = std::chrono::milliseconds(200);

// A missing limit and a limit of 0 both come out as 0, which the callers test before booking, so
// book never divides by zero.
double rate(const std::optional<std::uint32_t>& limit, double unit) { return limit ? *limit * unit : 0; }

}  // namespace

bool RateLimits::any() const { return messages_per_second.value_or(0) > 0 || kilobytes_per_second.value_or(0) > 0; }

std::string rate_limits_line(const RateLimits& limits) {
  std::string what;
  if (limits.messages_per_second.value_or(0) > 0) what = fmt::format("{} emails per second", *limits.messages_per_second);
  if (limits.kilobytes_per_second.value_or(0) > 0)
    what += fmt::format("{}{} KB per second", what.empty() ? "" : " and ", *limits.kilobytes_per_second);
  return fmt::format("Running limited: at most {} across all connections.", what);
}

PaceClock steady_pace_clock() {
  return PaceClock{[] { return std::chrono::steady_clock::now(); },
                   [](PaceClock::time_point t) { std::this_thread::sleep_until(t); }};
}

RateLimiter::RateLimiter(const RateLimits& limits, std::function<bool()> stopped, PaceClock clock)
    : clock_(std::move(clock)), stopped_(std::move(stopped)) {
  time_point start = clock_.now();
  messages_ = Bucket{rate(limits.messages_per_second, 1), start};
  bytes_ = Bucket{rate(limits.kilobytes_per_second, 1024), start};
}

void RateLimiter::before_message() {
  if (messages_.per_second > 0) wait_until(book(messages_, 1).first);
}

// Waits for the end of the share, not its beginning: at 100 KB per second a message of 204800
// bytes books two seconds.
void RateLimiter::after_message(std::uint64_t bytes) {
  if (bytes_.per_second > 0 && bytes > 0) wait_until(book(bytes_, static_cast<double>(bytes)).second);
}

std::pair<RateLimiter::time_point, RateLimiter::time_point> RateLimiter::book(Bucket& bucket, double units) {
  std::lock_guard lock(mutex_);
  time_point now = clock_.now();
  // After a long pause at 20 messages a second the first share begins a second ago and each takes
  // 50 ms, so 21 messages pass at once and the next one waits.
  time_point begins = std::max(bucket.next, now - kSavedUp);
  auto share = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(units / bucket.per_second));
  bucket.next = begins + share;
  return {begins, bucket.next};
}

// Sleeps in slices of at most kStopLook so that a stop request is noticed during a long wait. An
// empty stopped_ means that nothing cuts the wait short.
void RateLimiter::wait_until(time_point t) const {
  for (time_point now = clock_.now(); now < t && !(stopped_ && stopped_()); now = clock_.now())
    clock_.sleep_until(std::min(t, now + kStopLook));
}

}  // namespace korvanta::backup
