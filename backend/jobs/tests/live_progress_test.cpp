// The live progress record: its bounded lists under load, its JSON answer, the elapsed-time rule
// and the backup engine's updates applied to it.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/tasks.hpp"
#include "jobs/backup_link.hpp"
#include "jobs/job_state.hpp"
#include "jobs/live_progress.hpp"

namespace korvanta {
namespace {

// Both ends are included, so numbered(9'501, 10'000) holds 500 strings; a first above last gives
// an empty list.
std::vector<std::string> numbered(int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back("line " + std::to_string(i));
  return out;
}

TEST(LiveProgressLists, TenThousandVisibleLinesKeepTheNewestByBlocksOfAHundred) {
  LiveProgress p;
  for (int i = 1; i <= 10'000; ++i) push_log_line(p, "line " + std::to_string(i));
  EXPECT_EQ(p.log_lines.copy(), numbered(9'501, 10'000));
  push_log_line(p, "line 10001");  // full: the oldest 100 go first
  EXPECT_EQ(p.log_lines.copy(), numbered(9'601, 10'001));
}

// One push past the limit shows the size of the block: 500 less the oldest 100 leaves 400, and the
// new line makes 401.
TEST(LiveProgressLists, TheFiveHundredAndFirstLineLeavesFourHundredAndOne) {
  LiveProgress p;
  for (int i = 1; i <= 501; ++i) push_log_line(p, "line " + std::to_string(i));
  ASSERT_EQ(p.log_lines.size(), 401u);
  EXPECT_EQ(p.log_lines.lines().front(), "line 101");
  EXPECT_EQ(p.log_lines.lines().back(), "line 501");
}

// The same rule with a limit of 50'000 and a block of 10'000: the push after the limit leaves
// 50'000 − 10'000 + 1 = 40'001 lines.
TEST(LiveProgressLists, TheDebugLogDropsTenThousandWhenFull) {
  LiveProgress p;
  for (int i = 1; i <= 50'000; ++i) push_debug_line(p, "line " + std::to_string(i));
  EXPECT_EQ(p.debug_log.size(), 50'000u);
  push_debug_line(p, "line 50001");
  ASSERT_EQ(p.debug_log.size(), 40'001u);
  EXPECT_EQ(p.debug_log.lines().front(), "line 10001");
  for (int i = 50'002; i <= 60'000; ++i) push_debug_line(p, "line " + std::to_string(i));
  EXPECT_EQ(p.debug_log.size(), 50'000u);
  EXPECT_EQ(p.debug_log.lines().front(), "line 10001");
}

// These two lists keep the oldest entries, not the newest: once 500 are in, a later push changes
// nothing.
TEST(LiveProgressLists, WarningsAndErrorsStopAtFiveHundred) {
  LiveProgress p;
  for (int i = 1; i <= 10'000; ++i) {
    push_warning(p, "line " + std::to_string(i));
    push_error(p, "line " + std::to_string(i));
  }
  EXPECT_EQ(p.warnings, numbered(1, 500));
  EXPECT_EQ(p.errors, numbered(1, 500));
}

TEST(LiveProgressAnswer, AnIdleRecordHasEveryKeyInOrder) {
  // A value that is not known yet is still present, as null; folderCounter is the exception among
  // the last five and starts as an empty string.
  Json expected = Json::parse(R"({"currentFolder":"","processedMessages":0,"totalMessages":0,"transferredBytes":0,"wouldCopyMessages":0,"copiedMessages":0,"savedFilesRead":0,
    "elapsedSeconds":0,"warnings":[],"errors":[],"logLines":[],"debugLog":[],"finished":false,"folderCounter":"",
    "verification":null,"outputDir":null,"interruption":null,"foldersDone":null})");
  // Compared as text, so the order of the keys counts as much as their values.
  EXPECT_EQ(live_progress_json(LiveProgress{}).dump(), expected.dump());
}

TEST(LiveProgressAnswer, CarriesTheRecordButNeverTheDebugLog) {
  LiveProgress p;
  p.current_folder = "INBOX";
  p.processed_messages = 3;
  p.total_messages = 9;
  p.transferred_bytes = 4096;
  push_log_line(p, "saved");
  // Puts something in the debug log, so that the empty debugLog expected below comes from the
  // answer leaving it out and not from an empty record.
  push_debug_line(p, "FETCH 1");
  push_warning(p, "slow");
  push_error(p, "failed");
  p.folder_counter = "1/3";
  p.output_dir = "/backups/backup-dana-eml";
  // The keys are not in alphabetical order; the text comparison at the end passes only if Json
  // keeps them as inserted.
  p.verification = Json{{"kind", "local"}, {"folders", Json::array()}};
  auto answer = live_progress_json(p);
  EXPECT_EQ(answer["currentFolder"], "INBOX");
  EXPECT_EQ(answer["processedMessages"], 3);
  EXPECT_EQ(answer["totalMessages"], 9);
  EXPECT_EQ(answer["transferredBytes"], 4096);
  EXPECT_EQ(answer["logLines"], Json::array({"saved"}));
  EXPECT_EQ(answer["debugLog"], Json::array());
  EXPECT_EQ(answer["warnings"], Json::array({"slow"}));
  EXPECT_EQ(answer["errors"], Json::array({"failed"}));
  EXPECT_EQ(answer["folderCounter"], "1/3");
  EXPECT_EQ(answer["outputDir"], "/backups/backup-dana-eml");
  EXPECT_EQ(answer["verification"].dump(), R"({"kind":"local","folders":[]})");
}

TEST(JobStateTime, ElapsedIsZeroWithoutAStartAndWhenTheClockWentBack) {
  auto job = new_job_state(JobPhase::Idle);
  EXPECT_EQ(elapsed_since_start(*job), 0u);
  // A start one hour ahead stands for a clock that was set back; the result must be 0, not a
  // negative or wrapped figure.
  job->start_time = std::chrono::system_clock::now() + std::chrono::hours(1);
  EXPECT_EQ(elapsed_since_start(*job), 0u);
  // A little more than 75 seconds has passed by the time of the call; the fraction is dropped.
  job->start_time = std::chrono::system_clock::now() - std::chrono::seconds(75);
  EXPECT_EQ(elapsed_since_start(*job), 75u);
}

// The finish keeps the larger of the stored figure and the time since the start: first 100 against
// 30 gives 100, then 10 against 30 gives 30.
TEST(JobStateTime, FinishRunRaisesTheElapsedTimeOnceAndNeverLowersIt) {
  auto job = new_job_state(JobPhase::Running);
  job->start_time = std::chrono::system_clock::now() - std::chrono::seconds(30);
  job->progress->update([](LiveProgress& p) { p.elapsed_seconds = 100; });
  finish_run(*job);
  EXPECT_FALSE(job->running.load());
  job->progress->update([](LiveProgress& p) {
    EXPECT_TRUE(p.finished);
    EXPECT_EQ(p.elapsed_seconds, 100u);
    p.elapsed_seconds = 10;
  });
  finish_run(*job);  // a second finish only raises it
  job->progress->update([](LiveProgress& p) {
    EXPECT_TRUE(p.finished);
    EXPECT_EQ(p.elapsed_seconds, 30u);
  });
}

// The page starts the next job as soon as a poll shows the finish: by then the job must no longer
// count as running. A poller spins on the record while the worker ends, many times over.
TEST(JobStateTime, AJobSeenFinishedNoLongerCountsAsRunning) {
  // A plain int is enough: only the polling thread, which is this one, writes it.
  int seen_running = 0;
  for (int round = 0; round < 300; ++round) {
    // A job can be caught ending only once, so each round needs a new one. The worker holds it by
    // reference, hence the join before the round ends.
    auto job = new_job_state(JobPhase::Running);
    std::thread worker([&] { finish_run(*job); });
    bool finished = false;
    while (!finished)
      job->progress->update([&](LiveProgress& p) {
        finished = p.finished;
        // The flag is read in the same update call that saw the finish. If finish_run published
        // the finish before it cleared the flag, a poll landing between the two would be counted
        // here.
        if (finished && job->running.load()) ++seen_running;
      });
    worker.join();
  }
  EXPECT_EQ(seen_running, 0);
}

TEST(JobWorker, AnExceptionThatEscapesEndsTheJobAsFailedAndTheRuntimeGoesOn) {
  struct Case {
    std::function<void()> worker;
    const char* error;  // none: the worker ends the job itself
  } cases[] = {
      {[] { throw std::runtime_error("std::bad_alloc"); }, "Internal error: std::bad_alloc"},
      {[] { throw 7; }, "Internal error: unknown exception"},
      {[] {}, nullptr},
  };
  // With a single thread, a worker that took its thread down would leave nobody to run the next
  // task.
  TaskPool runtime(1);
  for (const Case& c : cases) {
    auto job = new_job_state(JobPhase::Running);
    runtime.submit([&] { run_job_worker(*job, c.worker); });
    // The task refers to the job and the case by reference, so it must be over before either is
    // read or goes out of scope.
    runtime.wait();
    // A worker that returns normally leaves the job running and unfinished: the wrapper ends only
    // a job whose worker threw.
    EXPECT_EQ(job->running.load(), c.error == nullptr);
    job->progress->update([&](LiveProgress& p) {
      EXPECT_EQ(p.finished, c.error != nullptr);
      std::vector<std::string> errors, lines;
      // The comma puts both assignments under the one condition; without an error both lists stay
      // empty, and the record's must be empty too.
      if (c.error) errors = {c.error}, lines = {std::string("ERROR: ") + c.error, "Job completed with errors."};
      EXPECT_EQ(p.errors, errors);
      EXPECT_EQ(p.log_lines.copy(), lines);
    });
  }
  // The bounded wait reports a lost thread as a failed expectation instead of blocking on the
  // future.
  std::promise<void> next;
  runtime.submit([&] { next.set_value(); });
  EXPECT_EQ(next.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

TEST(BackupLink, AppliesEveryFieldOfAnUpdateAndEndsTheJob) {
  auto job = new_job_state(JobPhase::Running);
  JobBackupLink link(job);
  // Fills 499 of the 500 places: "bounded 1" takes the last one, "bounded 2" is dropped, and the
  // plain warning goes in past the limit, which makes 501.
  for (int i = 0; i < 499; ++i) job->progress->update([](LiveProgress& p) { push_warning(p, "earlier"); });
  backup::ProgressUpdate u;
  u.output_dir = "/out";
  u.current_folder = "Sent";
  u.folder_counter = "2/5";
  u.processed_messages = 7;
  u.total_messages = 11;
  u.transferred_bytes = 900;
  u.elapsed_seconds = 4;
  u.log_lines = {"a", "b"};
  u.debug_lines = {"d"};
  u.warnings = {"bounded 1", "bounded 2"};
  u.plain_warnings = {"always kept"};
  u.errors = {"e"};
  u.verification = Json{{"kind", "local"}};
  link.update(u);
  // Sets nothing but the end. The checks below still find the first update's values, so a field
  // left unset must not clear the record.
  backup::ProgressUpdate end;
  end.finish_with_elapsed = 2;
  link.update(end);
  link.clear_running();

  EXPECT_FALSE(job->running.load());
  job->progress->update([](LiveProgress& p) {
    EXPECT_EQ(p.output_dir, "/out");
    EXPECT_EQ(p.current_folder, "Sent");
    EXPECT_EQ(p.folder_counter, "2/5");
    EXPECT_EQ(p.processed_messages, 7u);
    EXPECT_EQ(p.total_messages, 11u);
    EXPECT_EQ(p.transferred_bytes, 900u);
    EXPECT_EQ(p.elapsed_seconds, 4u);  // the end's smaller figure does not lower it
    EXPECT_EQ(p.log_lines.copy(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.debug_log.copy(), (std::vector<std::string>{"d"}));
    // Asserted, because the two indexes below would read past the end of a shorter list.
    ASSERT_EQ(p.warnings.size(), 501u);
    EXPECT_EQ(p.warnings[499], "bounded 1");
    EXPECT_EQ(p.warnings[500], "always kept");
    EXPECT_EQ(p.errors, (std::vector<std::string>{"e"}));
    EXPECT_EQ(p.verification, (Json{{"kind", "local"}}));
    EXPECT_TRUE(p.finished);
  });
}

}  // namespace
}  // namespace korvanta
