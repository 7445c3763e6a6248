// Calls no page or driver should be able to make harm: lines the driver cannot read, arguments
// nested without end, paths with a NUL, and server texts that are not UTF-8.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "testkit/account_json.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_default_handler.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"

namespace korvanta {
namespace {

using testkit::driver_call;
using testkit::DriverHome;

std::string nested_call(std::size_t depth) {
  return R"({"label":"main","cmd":"path_exists","args":{"path":)" + std::string(depth, '[') + std::string(depth, ']') +
         "}}";
}

TEST(HostileCalls, TheDriverAnswersEveryLineAndGoesOn) {
  const std::string refused = R"({"error":"invalid request line: expected {\"label\",\"cmd\",\"args\"}"})";
  struct Case {
    std::string line;
    std::string answer_start;
  } cases[] = {
      {R"({"label":5,"cmd":"path_exists","args":{"path":"/"}})", refused},
      {R"({"label":["main"],"cmd":"path_exists","args":{"path":"/"}})", refused},
      {"{\"label\":\"main\",\"cmd\":\"path_exists\",\"args\":{\"path\":\"/\xff\xfe\"}}",
       R"({"error":"invalid request line: [json.exception.parse_error.101])"},
      {nested_call(100000), R"({"error":"invalid request line: arguments nested deeper than 128 levels"})"},
      {nested_call(60000), R"({"error":"invalid request line: arguments nested deeper than 128 levels"})"},
      {R"({"label":"main","cmd":"path_exists","args":{"path":"/"}})", R"({"ok":true})"},
  };
  std::vector<std::string> lines;
  for (const auto& c : cases) lines.push_back(c.line);
  DriverHome home;
  auto run = home.run_lines(lines);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.answers.size(), std::size(cases)) << run.err;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(run.answers[i].dump().starts_with(cases[i].answer_start)) << run.answers[i] << " for line " << i;
}

TEST(HostileCalls, NestingUpToTheLimitStillReachesTheCommand) {
  DriverHome home;
  auto run = home.run_lines({nested_call(126)});
  ASSERT_EQ(run.answers.size(), 1u) << run.err;
  EXPECT_EQ(run.answers[0]["error"],
            "invalid args `path` for command `path_exists`: invalid type: array, expected a string");
}

TEST(HostileCalls, PathsWithANulAreRefusedBeforeAnythingIsOpened) {
  DriverHome home;
  testkit::FakeDefaultHandler handler(home.data_home(), home.config_home(), {"inode/directory", "text/plain"});
  const std::string passwd = std::string("/etc/passwd\0/Verification-report-2020-01-01-0000.txt", 52);
  const std::string folder = home.root().string() + std::string("\0/elsewhere", 11);
  struct Case {
    std::string cmd, key, path;
  } cases[] = {
      {"open_verification_report", "path", passwd},
      {"open_folder", "path", folder},
      {"path_exists", "path", std::string("/\0/missing", 10)},
      {"verify_export", "exportDir", folder},
  };
  std::vector<Json> calls;
  for (const auto& c : cases) calls.push_back(driver_call(c.cmd, {{c.key, c.path}}));
  auto run = home.run(calls, {}, handler.environment());
  ASSERT_EQ(run.answers.size(), std::size(cases)) << run.err;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(run.answers[i], (Json{{"error", "invalid args `" + cases[i].key + "` for command `" + cases[i].cmd +
                                                  "`: a path must not hold a NUL character"}}));
  EXPECT_TRUE(handler.received(1, std::chrono::milliseconds(500)).empty());
}

TEST(HostileCalls, AFolderNameThatIsNotUtf8ReachesTheDriverReplaced) {
  testkit::FakeImapServer server(testkit::FakeImapServer::kGreeting, [](const testkit::ImapCommand& c) {
    if (c.verb() == "LIST")
      return testkit::FakeReply{"* LIST () \"/\" \"Bad\xff\"\r\n" + testkit::tagged(c, "OK LIST done")};
    if (c.verb() == "EXAMINE")
      return testkit::FakeReply{"* 0 EXISTS\r\n* OK [UIDVALIDITY 1] ok\r\n" + testkit::tagged(c, "OK [READ-ONLY] done")};
    return testkit::FakeReply{testkit::tagged(c, "OK done")};
  });
  DriverHome home;
  auto run = home.run_lines({driver_call("count_filtered_messages",
                                         {{"source", testkit::account_json(mailtest::local_account(server.port()))},
                                          {"dateAfter", "2020-01-01"}})
                                 .dump(),
                             R"({"label":"main","cmd":"path_exists","args":{"path":"/"}})"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.answers.size(), 2u) << run.err;
  EXPECT_EQ(run.answers[0], (Json{{"ok", {{{"folder", "Bad\xEF\xBF\xBD"}, {"messages", 0}, {"bytes", 0}}}}})) << run.answers[0];
  EXPECT_EQ(run.answers[1], (Json{{"ok", true}}));
}

}  // namespace
}  // namespace korvanta
