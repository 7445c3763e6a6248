// Job control through korvanta-invoke, as the page reaches it.
#include <gtest/gtest.h>

#include "job_mailbox.hpp"
#include "jobs/job_stop.hpp"
#include "jobs/preflight_match.hpp"
#include "testkit/driver_home.hpp"

namespace korvanta {
namespace {

using testkit::driver_call;
using testkit::DriverHome;

Json start_args(Json options = jobtest::options_json({"INBOX"})) {
  return Json{{"source", jobtest::account_json(jobtest::account())},
              {"localDestination", {{"folderPath", "/tmp"}, {"format", "eml"}}},
              {"jobType", "backup"},
              {"options", std::move(options)}};
}

std::vector<std::string> keys(const Json& object) {
  std::vector<std::string> out;
  for (auto it = object.begin(); it != object.end(); ++it) out.push_back(it.key());
  return out;
}

TEST(JobInvoke, ProgressKeysAndTheRefusalsBeforeAnyCheck) {
  auto bad_date = jobtest::options_json({"INBOX"});
  bad_date["dateFilterAfter"] = "2024-1-5";
  DriverHome home;
  auto run = home.run({driver_call("get_live_progress"), driver_call("start_job", start_args()),
                       driver_call("start_job", start_args(bad_date)), driver_call("get_debug_log"),
                       driver_call("stop_job"), driver_call("get_live_progress"),
                       driver_call("get_live_progress", Json::object(), "explorer")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.answers.size(), 7u);
  EXPECT_EQ(keys(run.answers[0]["ok"]),
            (std::vector<std::string>{"currentFolder", "processedMessages", "totalMessages", "transferredBytes",
                                      "elapsedSeconds", "warnings", "errors", "logLines", "debugLog", "finished",
                                      "folderCounter", "verification", "outputDir"}));
  EXPECT_EQ(run.answers[0]["ok"]["finished"], false);
  EXPECT_EQ(run.answers[1], (Json{{"error", kCheckMissing}}));
  EXPECT_EQ(run.answers[2],
            (Json{{"error", "Invalid date filter: expected a date as YYYY-MM-DD between 1970 and 2100."}}));
  EXPECT_EQ(run.answers[3], (Json{{"ok", Json::array()}}));
  EXPECT_EQ(run.answers[4], (Json{{"ok", nullptr}}));  // nothing was running
  EXPECT_EQ(run.answers[5]["ok"]["finished"], true);
  EXPECT_EQ(run.answers[6], (Json{{"error", "NOT_ALLOWED"}}));
}

TEST(JobInvoke, AWaitLineRepeatsTheCallUntilTheKeyIsTrue) {
  DriverHome home;
  auto run = home.run({Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 200}}}},
                       driver_call("stop_job"),
                       Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 200}}}}});
  ASSERT_EQ(run.answers.size(), 3u) << run.err;
  EXPECT_EQ(run.answers[0]["error"].get<std::string>().rfind("wait timed out after 200 ms; last answer: ", 0), 0u);
  EXPECT_EQ(run.answers[2]["ok"]["finished"], true);
}

}  // namespace
}  // namespace korvanta
