// A migration from start_job to its end through the command driver, against Dovecot with the
// bundled copy tool: the copy, the check and its report, the run's traces left behind, a second
// run with nothing new.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/file_io.hpp"
#include "jobs/job_stop.hpp"
#include "jobs/migration_start.hpp"
#include "testkit/account_json.hpp"
#include "testkit/bench_mail.hpp"
#include "testkit/delay_relay.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/mailbox_digest.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;

// The Message-Id is what tells messages apart by header; the subject is repeated in the body, so
// different messages differ in content as well.
std::string message(const std::string& subject, const std::string& id) {
  return "Message-Id: " + id + "\r\nFrom: a@example.org\r\nSubject: " + subject + "\r\n\r\nBody of " + subject + "\r\n";
}

// Up to two minutes, because the real copy tool does the work here.
Json wait_finished() {
  return Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 120000}}}};
}

Json migration_options() {
  return Json{{"fullMailboxCopy", true}, {"preserveFolderStructure", true}, {"automapCommonFolders", true},
              {"includeFolders", Json::array()}, {"excludeFolders", Json::array()}, {"dryRun", false},
              {"justFolderSizes", false}, {"justCreateFolders", false}, {"skipSpamJunkTrash", false}};
}

// An absent folder gives an empty list, since errors go to the error code and not to an exception.
std::vector<std::string> token_files(const fs::path& app_dir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(app_dir / "imapsync-tmp", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with("korvanta-token-")) found.push_back(it->path().string());
  return found;
}

// The whole line must match, including the numbers in it.
bool has_line(const Json& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), Json(line)) != lines.end();
}

// The processes whose command line names the folder: the copy tool and its workers run from the
// program's data folder.
std::vector<std::string> processes_naming(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    // Entries of /proc that are not processes, and processes that end during the scan, have no
    // readable command line; they count as empty and match nothing.
    auto cmdline = read_file(it->path() / "cmdline").value_or("");
    // The kernel separates the arguments with NUL bytes; spaces make the text readable in a
    // failure message.
    std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
    // Both conditions are needed: the folder keeps out copy tools of other tests on the same
    // machine, and the tool's name keeps out other programs that use this folder.
    if (cmdline.find(folder.string()) != std::string::npos && cmdline.find("imapsync") != std::string::npos)
      found.push_back(it->path().filename().string() + ": " + cmdline);
  }
  return found;
}

// Source and destination are separate servers, so the commands received by src are those sent to
// the source account alone. The data folder in home lasts for the whole test, which lets a second
// run meet what the first one left there.
class MigrationJob : public testing::Test {
 protected:
  static testkit::DovecotOptions options(const std::string& user) {
    testkit::DovecotOptions o;
    o.users = {{user, "pw-" + user, "tok-" + user + "-1234"}};
    o.special_folders = {{"Sent", "\\Sent"}};
    return o;
  }
  // Five messages in INBOX, two in Sent and one in Work: the 8 messages in 3 folders that the
  // tests count on.
  void SetUp() override {
    std::vector<std::string> inbox;
    for (int i = 1; i <= 5; ++i) inbox.push_back(message("in" + std::to_string(i), "<in" + std::to_string(i) + "@x>"));
    src.add_messages("src", "INBOX", inbox);
    src.add_messages("src", "Sent", {message("s1", "<s1@x>"), message("s2", "<s2@x>")});
    src.add_messages("src", "Work", {message("w1", "<w1@x>")});
  }
  Json account(const std::string& user) const {
    // The port picks the server, so any name other than "src" leads to the destination.
    AccountConfig a = mailtest::local_account((user == "src" ? src : dst).plain_port());
    a.username = user;
    a.email = user;  // the name XOAUTH2 signs in with
    a.password = "pw-" + user;
    if (oauth) {
      a.auth_method = "oauth2";
      a.oauth_access_token = "tok-" + user + "-1234";
    }
    return testkit::account_json(a);
  }
  Json job(Json options = migration_options()) const {
    return {{"source", account("src")}, {"destination", account("dst")}, {"jobType", "migration"},
            {"options", std::move(options)}};
  }
  // The calls are built with the value that oauth has at this moment; a test that wants tokens
  // must set it before.
  std::vector<Json> run_calls() const {
    return {driver_call("run_preflight", {{"source", account("src")}, {"destination", account("dst")},
                                          {"localDestination", nullptr}, {"jobType", "migration"}}),
            driver_call("start_job", job()), wait_finished()};
  }

  bool oauth = false;
  testkit::Dovecot src{options("src")};
  testkit::Dovecot dst{options("dst")};
  testkit::DriverHome home;
};

TEST_F(MigrationJob, CopiesChecksReportsAndASecondRunCopiesNothing) {
  // These four figures betray a change to the source: a new message raises uidnext, a folder made
  // anew gets another uidvalidity, and a message marked as read lowers unseen.
  auto before = src.doveadm({"mailbox", "status", "-u", "src", "messages uidnext uidvalidity unseen", "*"});
  auto run = home.run(run_calls());
  ASSERT_EQ(run.answers.size(), 3u) << run.err;
  ASSERT_EQ(run.answers[1], (Json{{"ok", {{"runNumber", 2}}}}));
  const Json& end = run.answers[2]["ok"];
  ASSERT_TRUE(end.is_object()) << run.answers[2];
  EXPECT_EQ(end["errors"], Json::array()) << end.dump(1);
  EXPECT_EQ(end["verification"]["status"], "complete") << end["verification"].dump(1);
  // 5 + 2 + 1 messages from SetUp.
  EXPECT_EQ(end["verification"]["expected"], 8);
  EXPECT_EQ(end["verification"]["present"], 8);
  EXPECT_TRUE(has_line(end["logLines"], "Check: 8 of 8 messages in the destination, 0 missing, 0 new during the run — complete"))
      << end["logLines"].dump(1);
  auto reports = home.app_dir() / "reports";
  // Counts the entries of the folder: one run, one report.
  EXPECT_EQ(std::distance(fs::directory_iterator(reports), fs::directory_iterator()), 1);
  EXPECT_EQ(token_files(home.app_dir()), std::vector<std::string>{});
  // The status shows only the outcome, so the next check also goes through the commands the server
  // received, where a change undone later would still appear.
  EXPECT_EQ(src.doveadm({"mailbox", "status", "-u", "src", "messages uidnext uidvalidity unseen", "*"}), before);
  EXPECT_EQ(testkit::mailbox_changing_commands(src.commands_received()), std::vector<std::string>{});

  // Same home and same servers, so this run finds the copies made by the first one.
  auto again = home.run(run_calls());
  ASSERT_EQ(again.answers.size(), 3u) << again.err;
  const Json& second = again.answers[2]["ok"];
  EXPECT_EQ(second["verification"]["status"], "complete") << second.dump(1);
  // The total counts the messages that are in step, not those copied in this run, so it is 8
  // again.
  EXPECT_TRUE(has_line(second["logLines"], "Sync complete: 8 messages synchronized")) << second["logLines"].dump(1);
}

// The destination's "Sent" deleted and made again with other messages after a first run: its
// UIDs say nothing of the first run's copies, so the rerun compares by header and copies them again.
TEST_F(MigrationJob, ARecreatedDestinationFolderGetsItsMessagesAgain) {
  // The first run fills the destination and leaves its traces in home; the folder is swapped only
  // after it.
  ASSERT_EQ(home.run(run_calls()).answers.size(), 3u);
  dst.doveadm({"mailbox", "delete", "-u", "dst", "Sent"});
  dst.add_messages("dst", "Sent", {message("x1", "<x1@x>"), message("x2", "<x2@x>"), message("x3", "<x3@x>")});
  // A new UIDVALIDITY is how IMAP says that UIDs remembered for a folder no longer hold.
  dst.set_uid_validity("dst", "Sent", 777);
  auto run = home.run(run_calls());
  ASSERT_EQ(run.answers.size(), 3u) << run.err;
  const Json& end = run.answers[2]["ok"];
  EXPECT_EQ(end["verification"]["status"], "complete") << end["verification"].dump(1);
  // Five in INBOX and one in Work are skipped; the two from Sent are not among them, because their
  // copies went with the deleted folder.
  EXPECT_TRUE(has_line(end["logLines"], "✓ 6 messages already in destination — skipped")) << end["logLines"].dump(1);
  auto on_destination = testkit::message_hashes(dst, "dst");
  for (const auto& hash : testkit::message_hashes(src, "src")) EXPECT_EQ(on_destination.count(hash), 1u) << hash;
  // The 8 source messages and the 3 put into the new Sent: the rerun adds what is missing and
  // removes nothing.
  EXPECT_EQ(on_destination.size(), 11u);
}

// Searches the value as JSON text, at any depth. The tokens consist of letters, digits and
// hyphens, which JSON does not escape, so they would appear unchanged.
bool holds(const Json& value, const std::string& secret) { return value.dump().find(secret) != std::string::npos; }

TEST_F(MigrationJob, WithXoauth2NoTokenReachesTheLogsOrTheRunLog) {
  // Must come before run_calls(), which reads the flag while it builds the accounts.
  oauth = true;
  auto calls = run_calls();
  // The three further calls go to the same driver process after the end of the job, as answers 3,
  // 4 and 5.
  calls.push_back(driver_call("get_debug_log"));
  calls.push_back(driver_call("save_run_log", {{"header", Json::array({"Job: migration"})}, {"mode", "migration"}}));
  calls.push_back(driver_call("newest_run_log"));
  auto run = home.run(calls);
  ASSERT_EQ(run.answers.size(), 6u) << run.err;
  const Json& end = run.answers[2]["ok"];
  EXPECT_EQ(end["verification"]["status"], "complete") << end.dump(1);
  // A token is trivially absent from an empty log, so the debug log must first be shown to hold
  // something; the "Folder 1/3" check below does the same for the saved run log.
  EXPECT_GT(run.answers[3]["ok"].size(), 10u);
  for (const char* token : {"tok-src-1234", "tok-dst-1234"}) {
    EXPECT_FALSE(holds(end["logLines"], token)) << token;
    EXPECT_FALSE(holds(run.answers[3], token)) << token;
    EXPECT_FALSE(holds(run.answers[5], token)) << token;
  }
  EXPECT_NE(run.answers[5]["ok"].get<std::string>().find("Folder 1/3"), std::string::npos);
  EXPECT_EQ(token_files(home.app_dir()), std::vector<std::string>{});
}

// The tool's folder lines put names in brackets, as in "[INBOX] -> [INBOX]", so a name with a
// bracket of its own must not be cut short when it is read back.
TEST_F(MigrationJob, ADestinationFolderWhoseNameHoldsABracketIsCheckedUnderThatName) {
  src.add_messages("src", "[Gmail]/Sent Mail", {message("g1", "<g1@x>"), message("g2", "<g2@x>")});
  auto run = home.run(run_calls());
  ASSERT_EQ(run.answers.size(), 3u) << run.err;
  const Json& check = run.answers[2]["ok"]["verification"];
  EXPECT_EQ(check["status"], "complete") << check.dump(1);
  // The usual 8 and the 2 added here. The total alone would not show under which name they were
  // counted, hence the search for the folder.
  EXPECT_EQ(check["present"], 10);
  auto named = std::find_if(check["folders"].begin(), check["folders"].end(),
                            [](const Json& f) { return f["destination"] == "[Gmail]/Sent Mail"; });
  // Asserted, because the iterator is dereferenced below.
  ASSERT_NE(named, check["folders"].end()) << check["folders"].dump(1);
  EXPECT_EQ((*named)["present"], 2);
  EXPECT_EQ((*named)["expected"], 2);
}

// A stop while the tool copies folders side by side, from a source 100 ms away (40 folders take it
// about 9 s; the stop comes once the progress counts a copied message, however loaded the machine):
// the stop ends the tool and every worker it started, and the job ends as stopped.
TEST_F(MigrationJob, AStopDuringASideBySideCopyEndsTheToolAndItsWorkers) {
  // 800 messages over 40 folders, on top of the 8 from SetUp.
  testkit::seed_bench_mailbox(src, "src", 800, 2000, 40);
  // 50 ms in each direction makes the 100 ms of a round trip.
  testkit::DelayRelay relay(src.plain_port(), std::chrono::milliseconds(50));
  // Only the source goes through the relay; the destination is reached directly, so the delay
  // slows the reading side.
  AccountConfig far = mailtest::local_account(relay.port());
  far.username = far.email = "src";
  far.password = "pw-src";
  Json source = testkit::account_json(far);
  // The wait ends with the first progress that counts a message, which ensures the stop meets a
  // copy under way and not one still signing in.
  Json pause = {{"wait", {{"cmd", "get_live_progress"}, {"until", "processedMessages"}, {"timeoutMs", 120000}}}};
  auto run = home.run({driver_call("run_preflight", {{"source", source}, {"destination", account("dst")},
                                                     {"localDestination", nullptr}, {"jobType", "migration"}}),
                       driver_call("start_job", {{"source", source}, {"destination", account("dst")}, {"jobType", "migration"},
                                                 {"options", migration_options()}}),
                       pause, driver_call("stop_job"), wait_finished()});
  ASSERT_EQ(run.answers.size(), 5u) << run.err;
  EXPECT_EQ(run.answers[3], (Json{{"ok", kJobStoppedLine}}));
  EXPECT_EQ(run.answers[4]["ok"]["logLines"].back(), kJobStoppedLine) << run.answers[4].dump(1);
  // Looked up after the driver has returned, so a worker that outlived its parent would be found
  // here.
  EXPECT_EQ(processes_naming(home.app_dir()), std::vector<std::string>{});
  auto copied = testkit::message_hashes(dst, "dst").size();
  EXPECT_GT(copied, 0u);
  // 808 is 800 + 8, the whole source. Fewer on the destination proves that the stop cut the copy
  // short, and more than none that it had begun.
  EXPECT_LT(copied, 808u);
  // Being stopped half-way must not leave a change on the source either.
  EXPECT_EQ(testkit::mailbox_changing_commands(src.commands_received()), std::vector<std::string>{});
}

}  // namespace
}  // namespace korvanta
