// The job's limits over a whole run: the shared buckets on a clock of the test's own, and real
// backups from Dovecot over several connections that take at least as long as the limits ask,
// with every message whole.
#include "backup/rate_limit.hpp"

#include <gtest/gtest.h>

#include <set>

#include "backup_fixture.hpp"

namespace korvanta::backup {
namespace {

using namespace std::chrono_literals;

// A clock that moves only when a limiter sleeps (or the test lets time pass).
struct TestClock {
  PaceClock clock() {
    return PaceClock{[this] { return now; }, [this](PaceClock::time_point t) { now = std::max(now, t); }};
  }
  double seconds() const { return std::chrono::duration<double>(now - start).count(); }

  PaceClock::time_point start{std::chrono::hours(1)};
  PaceClock::time_point now = start;
};

TEST(RateLimiter, KeepsEachLimitFromTheStartAndSavesUpIdleTimeForOneSecondAtMost) {
  TestClock t;
  RateLimiter messages(RateLimits{20, std::nullopt}, nullptr, t.clock());
  for (int i = 0; i < 60; ++i) messages.before_message();
  EXPECT_DOUBLE_EQ(t.seconds(), 59.0 / 20);  // the first begins at once, each further one 1/20 s later
  messages.after_message(1 << 20);            // no byte limit: no wait
  EXPECT_DOUBLE_EQ(t.seconds(), 59.0 / 20);

  t.now += 10s;  // idle: a second of it is saved up; its 20 messages and the one due now go at once
  double idle_end = t.seconds();
  for (int i = 0; i < 21; ++i) messages.before_message();
  EXPECT_NEAR(t.seconds() - idle_end, 0, 1e-9);
  messages.before_message();
  EXPECT_NEAR(t.seconds() - idle_end, 1.0 / 20, 1e-9);

  TestClock b;
  RateLimiter bytes(RateLimits{std::nullopt, 4}, nullptr, b.clock());
  bytes.before_message();
  EXPECT_EQ(b.seconds(), 0);
  bytes.after_message(6 * 1024);  // waits until its bytes are within 4 KB a second
  EXPECT_DOUBLE_EQ(b.seconds(), 1.5);
  bytes.after_message(2 * 1024);
  EXPECT_DOUBLE_EQ(b.seconds(), 2.0);
}

TEST(RateLimiter, AStopRequestEndsAWait) {
  TestClock t;
  int looks = 0;
  RateLimiter limiter(RateLimits{std::nullopt, 1}, [&] { return ++looks > 2; }, t.clock());
  limiter.after_message(3600 * 1024);  // an hour's worth
  // Looked at before each wait of at most 200 ms: two that said go on, then the stop.
  EXPECT_EQ(looks, 3);
  EXPECT_LE(t.seconds(), 0.4 + 1e-9);
}

TEST(RateLimiter, SaysWhatItLimits) {
  EXPECT_FALSE((RateLimits{std::nullopt, 0}.any()));
  EXPECT_EQ(rate_limits_line(RateLimits{20, std::nullopt}),
            "Running limited: at most 20 emails per second across all connections.");
  EXPECT_EQ(rate_limits_line(RateLimits{20, 100}),
            "Running limited: at most 20 emails per second and 100 KB per second across all connections.");
}

// Three folders of 20 messages each, saved side by side.
class LimitedBackup : public BackupFixture {
 protected:
  LimitedBackup() {
    for (const char* folder : {"INBOX", "Work", "Trips"}) {
      if (std::string(folder) != "INBOX") server.create_folder("alice", folder);
      std::vector<std::string> raws;
      for (int i = 0; i < 20; ++i) raws.push_back(test_message(folder + std::to_string(i), 2000 + 100 * i));
      server.add_messages("alice", folder, raws);
      for (const std::string& raw : raws) {
        served.insert(raw);
        bytes += raw.size();
      }
    }
  }

  // Runs the job; answers its seconds, and checks that every message is saved whole and the log
  // says the run is limited.
  double timed_run(BackupJob job) {
    job.connections = 3;
    RecordingJob link;
    auto begun = std::chrono::steady_clock::now();
    RunResult result = run(job, &link);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    EXPECT_FALSE(result.failure) << *result.failure;
    std::multiset<std::string> saved;
    for (const auto& [rel, content] : files_ending(backup_root(), ".eml")) saved.insert(content);
    EXPECT_EQ(saved, served);
    const auto& lines = result.progress.log_lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), rate_limits_line(job.limits)), lines.end());
    return seconds;
  }

  std::multiset<std::string> served;
  std::uint64_t bytes = 0;
};

TEST_F(LimitedBackup, TwentyMessagesASecondTakeAtLeastTwoAndAHalfSecondsForSixty) {
  BackupJob limited = job();
  limited.limits.messages_per_second = 20;
  EXPECT_GE(timed_run(limited), 2.5);
}

TEST_F(LimitedBackup, ATransferRateTakesAtLeastTheBytesByTheRate) {
  BackupJob limited = job();
  limited.limits.kilobytes_per_second = 64;
  double least = static_cast<double>(bytes) / (64 * 1024);
  ASSERT_GT(least, 2);
  EXPECT_GE(timed_run(limited), least);
}

}  // namespace
}  // namespace korvanta::backup
