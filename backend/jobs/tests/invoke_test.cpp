// Job control through korvanta-invoke, as the page reaches it.
#include <gtest/gtest.h>

#include "job_mailbox.hpp"
#include "jobs/job_slot.hpp"
#include "jobs/job_stop.hpp"
#include "jobs/preflight_match.hpp"
#include "testkit/answer_shapes.hpp"
#include "testkit/account_json.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

using testkit::driver_call;
using testkit::DriverHome;

// Builds the arguments for start_job. The defaults suit calls that are refused anyway; a start
// meant to be accepted after run_preflight passes the folder that the check was given, and uses
// the same account, format and job type.
Json start_args(Json options = jobtest::options_json({"INBOX"}), const std::string& folder = "/tmp") {
  return Json{{"source", testkit::account_json(jobtest::account())},
              {"localDestination", {{"folderPath", folder}, {"format", "eml"}}},
              {"jobType", "backup"},
              {"options", std::move(options)}};
}

// One wait line gives one answer however often it repeats the call, so later answer indexes stay
// fixed. The limit is 60000 ms, so a job that hangs ends in an error answer.
Json wait_finished() {
  return Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 60000}}}};
}

// All calls go through one driver run, so their order matters: the progress read at index 0 sees
// finished false, and the one at index 5, after stop_job, sees true although no job ever started.
TEST(JobInvoke, ProgressKeysAndTheRefusalsBeforeAnyCheck) {
  auto bad_date = jobtest::options_json({"INBOX"});
  bad_date["dateFilterAfter"] = "2024-1-5";
  DriverHome home;
  auto run = home.run({driver_call("get_live_progress"), driver_call("start_job", start_args()),
                       driver_call("start_job", start_args(bad_date)), driver_call("get_debug_log"),
                       driver_call("stop_job"), driver_call("get_live_progress"),
                       driver_call("get_live_progress", Json::object(), "explorer")});
  // Refused calls come back as error answers and leave the exit code at 0.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.answers.size(), 7u);
  EXPECT_EQ(testkit::object_keys(run.answers[0]["ok"]), testkit::answer_keys("LiveProgress"));
  EXPECT_EQ(testkit::answer_problems(run.answers[0]["ok"], "LiveProgress"), std::vector<std::string>{});
  EXPECT_EQ(run.answers[0]["ok"]["finished"], false);
  // The extra parentheses keep the macro from splitting its arguments at commas inside the braces.
  EXPECT_EQ(run.answers[1], (Json{{"error", kCheckMissingText}}));
  // No check has run here either, so getting the date error instead of kCheckMissingText shows
  // that the date is validated first.
  EXPECT_EQ(run.answers[2],
            (Json{{"error", "Invalid date filter: expected a date as YYYY-MM-DD between 1970 and 2100."}}));
  EXPECT_EQ(run.answers[3], (Json{{"ok", Json::array()}}));
  EXPECT_EQ(run.answers[4], (Json{{"ok", nullptr}}));  // nothing was running
  EXPECT_EQ(run.answers[5]["ok"]["finished"], true);
  EXPECT_EQ(run.answers[6], (Json{{"error", "NOT_ALLOWED"}}));
}

// The wait after each stop matters: a start sent while the bulk job is still winding down could be
// refused with kJobAlreadyRunning, and the later indexes would not hold.
TEST(JobInvoke, JobsStartAgainstTheLastCheckOneAtATime) {
  testkit::TempDir destination;
  std::string folder = destination.path().string();
  Json check_args = {{"source", testkit::account_json(jobtest::account())},
                     {"destination", nullptr},
                     {"localDestination", {{"folderPath", folder}, {"format", "eml"}}},
                     {"jobType", "backup"}};
  DriverHome home;
  auto run = home.run({
      driver_call("run_preflight", check_args),
      driver_call("start_job", start_args(jobtest::options_json({"INBOX", "Nowhere"}), folder)),
      driver_call("start_job", start_args(jobtest::options_json({jobtest::kBulk}), folder)),
      driver_call("start_job", start_args(jobtest::options_json({"INBOX"}), folder)),
      driver_call("stop_job"),
      wait_finished(),
      driver_call("start_job", start_args(jobtest::options_json({"INBOX"}), folder)),
      driver_call("stop_job", {{"runNumber", 2}}),
      wait_finished(),
  });
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.answers.size(), 9u) << run.err;
  ASSERT_TRUE(run.answers[0].contains("ok")) << run.answers[0].dump();
  // The folder and account match the check, so the refusal comes from the requested mailbox
  // folders, here INBOX plus Nowhere.
  EXPECT_EQ(run.answers[1], (Json{{"error", kCheckOutdatedText}}));
  EXPECT_EQ(run.answers[2], (Json{{"ok", {{"runNumber", 2}}}}));
  EXPECT_EQ(run.answers[3], (Json{{"error", kJobAlreadyRunning}}));
  EXPECT_EQ(run.answers[4], (Json{{"ok", kJobStoppedLine}}));
  const Json& stopped = run.answers[5]["ok"];
  EXPECT_EQ(stopped["finished"], true) << run.answers[5].dump();
  // Fewer messages than the full folder proves that the stop cut the job short. This needs kBulk
  // to be large enough to still be running when the stop arrives.
  EXPECT_LT(stopped["processedMessages"].get<int>(), jobtest::kBulkMessages);
  // The number goes from 2 to 3, so the start refused in between used none up.
  EXPECT_EQ(run.answers[6], (Json{{"ok", {{"runNumber", 3}}}}));
  EXPECT_EQ(run.answers[7], (Json{{"ok", nullptr}}));  // a stop of the ended run leaves the new one alone
  const Json& done = run.answers[8]["ok"];
  EXPECT_EQ(done["processedMessages"], 4) << run.answers[8].dump();
  EXPECT_EQ(done["verification"]["status"], "complete");
  EXPECT_EQ(done["outputDir"], run.answers[0]["ok"]["outputDir"]);
}

TEST(JobInvoke, AWaitLineRepeatsTheCallUntilTheKeyIsTrue) {
  DriverHome home;
  auto run = home.run({Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 200}}}},
                       driver_call("stop_job"),
                       Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 200}}}}});
  ASSERT_EQ(run.answers.size(), 3u) << run.err;
  // rfind with position 0 is a starts-with test; the last answer that follows the prefix is left
  // open.
  EXPECT_EQ(run.answers[0]["error"].get<std::string>().rfind("wait timed out after 200 ms; last answer: ", 0), 0u);
  EXPECT_EQ(run.answers[2]["ok"]["finished"], true);
}

}  // namespace
}  // namespace korvanta
