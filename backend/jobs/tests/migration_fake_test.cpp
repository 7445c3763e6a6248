// Migrations whose copy tool is the replay fake, through a copy of the command driver that
// carries the fake's bundle: a tool that fails without a line saying so, a stop during the copy,
// the refusals of the start, the runs that make no check, and the retention of the reports.
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "common/file_io.hpp"
#include "jobs/job_slot.hpp"
#include "jobs/job_stop.hpp"
#include "jobs/migration_start.hpp"
#include "migration/source_safe.hpp"
#include "testkit/account_json.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_imapsync.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/process_group.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;

// A step for the driver rather than a command: it polls the progress until the job is finished,
// for at most 60 seconds, and its answer is the last progress.
Json wait_finished() {
  return Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 60000}}}};
}

// No folders means the whole mailbox; naming some turns fullMailboxCopy off and lists them under
// includeFolders.
Json options(const std::vector<std::string>& folders = {}) {
  return Json{{"fullMailboxCopy", folders.empty()}, {"preserveFolderStructure", true}, {"automapCommonFolders", true},
              {"includeFolders", folders}, {"excludeFolders", Json::array()}, {"dryRun", false},
              {"justFolderSizes", false}, {"justCreateFolders", false}, {"skipSpamJunkTrash", false}};
}

// A folder that does not exist gives an empty list rather than an exception, so a check for no
// token files also holds when their folder was never made. The names are sorted because the order
// of a directory listing is unspecified.
std::vector<std::string> entries(const fs::path& dir, const std::string& prefix = "") {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with(prefix)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Matches the beginning of a line only, so callers can leave out the part that varies.
bool logged(const Json& progress, const std::string& prefix) {
  return std::any_of(progress["logLines"].begin(), progress["logLines"].end(),
                     [&](const Json& l) { return l.get<std::string>().starts_with(prefix); });
}

// Both accounts live on one server as two users. The tool's behaviour is scripted per test, so the
// mail is there for the program's own steps around the copy, such as the preflight and the check.
class FakeMigration : public testing::Test {
 protected:
  static testkit::DovecotOptions server_options() {
    testkit::DovecotOptions o;
    // The third value is the user's token; account() must build exactly the same string or the
    // sign-in fails.
    o.users = {{"src", "pw-src", "tok-src-1234"}, {"dst", "pw-dst", "tok-dst-5678"}};
    o.special_folders = {};
    return o;
  }
  void SetUp() override {
    server.add_messages("src", "INBOX", std::vector<std::string>{"Subject: a\r\n\r\na\r\n", "Subject: b\r\n\r\nb\r\n"});
    // A folder whose name reads like an option of the copy tool. Whole-mailbox runs pass with it
    // present; RefusedStartsLeaveNoTokenFile selects it by name and is refused.
    server.add_messages("src", "--delete1x", std::vector<std::string>{"Subject: c\r\n\r\nc\r\n"});
  }
  Json account(const std::string& user, bool oauth = true) const {
    AccountConfig a = mailtest::local_account(server.plain_port());
    a.username = user;
    a.email = user;  // the name XOAUTH2 signs in with
    a.password = "pw-" + user;
    if (oauth) {
      a.auth_method = "oauth2";
      // Gives tok-src-1234 and tok-dst-5678, the tokens in server_options().
      a.oauth_access_token = "tok-" + user + (user == "src" ? "-1234" : "-5678");
    }
    return testkit::account_json(a);
  }
  Json preflight() const {
    return driver_call("run_preflight", {{"source", account("src")}, {"destination", account("dst")},
                                         {"localDestination", nullptr}, {"jobType", "migration"}});
  }
  // A null destination is replaced by the dst account, so a start that really has none must be
  // written out as a driver_call.
  Json start(Json opts = options(), Json destination = Json()) const {
    return driver_call("start_job", {{"source", account("src")},
                                     {"destination", destination.is_null() ? account("dst") : destination},
                                     {"jobType", "migration"},
                                     {"options", std::move(opts)}});
  }
  // Check, start, the wait for the end; the final progress.
  Json run_job(Json opts = options()) {
    // One driver process takes the three calls in order, so the start follows a preflight in the
    // same process.
    auto run = home.run({preflight(), start(std::move(opts)), wait_finished()}, {}, fake.environment());
    EXPECT_EQ(run.answers.size(), 3u) << run.err;
    // The number is 2 on repeated calls within one test as well, so the count begins anew with
    // each driver process.
    EXPECT_EQ(run.answers.at(1), (Json{{"ok", {{"runNumber", 2}}}})) << run.err;
    // The at() calls throw if the driver answered too little, where plain indexing would read out
    // of bounds; an answer without "ok" gives null.
    return run.answers.at(2).value("ok", Json());
  }
  std::vector<std::string> token_files() const { return entries(home.app_dir() / "imapsync-tmp", "korvanta-token-"); }

  // The order of these members matters: home is built from the driver that fake provides, so fake
  // must come first.
  testkit::Dovecot server{server_options()};
  testkit::FakeImapsync fake;
  testkit::DriverHome home{fake.driver()};
};

// The exit status is a last resort: it becomes an error only when the tool failed and printed no
// error line of its own. Exit 255 with nothing but standard error gives the status line, exit 1
// after an ERR line gives that line alone, and exit 0 gives nothing.
TEST_F(FakeMigration, AToolThatFailsWithoutSayingSoLeavesItsExitStatusInTheErrors) {
  struct ExitCase {
    const char* name;
    std::vector<std::string> script;
    Json errors;
  };
  const ExitCase cases[] = {
      {"only standard error, then 255",
       {"err Can't locate Mail/IMAPClient.pm in @INC", "exit 255"},
       Json::array({"imapsync ended with exit code 255."})},
      {"its own error lines, then 1", {"out ERR: login failed on host2", "exit 1"}, Json::array({"ERR: login failed on host2"})},
      {"a clean end", {"out Folder 1/1 [INBOX] -> [INBOX]", "exit 0"}, Json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.script("main", c.script);
    Json end = run_job();
    EXPECT_EQ(end["errors"], c.errors) << end.dump(1);
    // Only in this case was anything written to standard error. It shows in the log behind a
    // "[stderr]" mark but is not counted as an error; the exit status is logged too, behind its
    // own sign.
    if (c.errors.size() == 1 && c.errors[0] == "imapsync ended with exit code 255.") {
      EXPECT_TRUE(logged(end, "[stderr] Can't locate")) << end["logLines"].dump(1);
      EXPECT_TRUE(logged(end, "✗ imapsync ended with exit code 255.")) << end["logLines"].dump(1);
    }
    // The check is made after a failed copy as well, and the token files are gone after success
    // and failure alike.
    EXPECT_TRUE(end["verification"].is_object());
    EXPECT_EQ(token_files(), std::vector<std::string>{});
  }
  // While the tool ran, both tokens lay in private files.
  auto calls = fake.calls();
  // One call per case. The fake noted the state of the token files while it ran, which is the only
  // time they can be seen, since the driver has deleted them by now.
  ASSERT_EQ(calls.size(), 3u);
  ASSERT_EQ(calls[0]["tokenFiles"].size(), 2u);
  for (const auto& [path, file] : calls[0]["tokenFiles"].items()) {
    EXPECT_EQ(file, (Json{{"exists", true}, {"mode", "600"}})) << path;
    EXPECT_TRUE(fs::path(path).filename().string().starts_with("korvanta-token-"));
  }
}

TEST_F(FakeMigration, AStopDuringTheCopyEndsItAtOnceWithoutCheckOrReport) {
  // The tool would sleep ten times as long as the wait for the end: a job that ends within the wait
  // was ended by the stop.
  fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]", "sleep 600", "exit 3"});
  // The stop is sent as soon as the start has answered, with no wait for the tool's first output.
  auto run = home.run({preflight(), start(), driver_call("stop_job"), wait_finished()}, {}, fake.environment());
  ASSERT_EQ(run.answers.size(), 4u) << run.err;
  EXPECT_EQ(run.answers[2], (Json{{"ok", kJobStoppedLine}}));
  const Json& end = run.answers[3]["ok"];
  // The stop line must be the last one: nothing that the runner still does after the stop may log
  // behind it.
  EXPECT_EQ(end["logLines"].back(), kJobStoppedLine) << end["logLines"].dump(1);
  EXPECT_FALSE(logged(end, "Checking the copy"));
  EXPECT_EQ(end["verification"], nullptr);
  // A tool ended by the stop is not a failed tool, so neither a signal nor an exit status may turn
  // up here.
  EXPECT_EQ(end["errors"], Json::array());
  EXPECT_FALSE(fs::exists(home.app_dir() / "reports"));
  EXPECT_EQ(token_files(), std::vector<std::string>{});
}

TEST_F(FakeMigration, AStoppedJobRefusesANewStartUntilItsRunnerHasEnded) {
  // A helper of the tool keeps its outputs open after the stop, so the runner still reads.
  fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]", "linger 3", "sleep 60"});
  // A wait that cannot be met gives the tool a second to reach its helper.
  Json pause = {{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 1000}}}};
  // Answers by index: 0 preflight, 1 start, 2 pause, 3 stop, 4 the refused start, 5 the end of the
  // first job, 6 the second start, 7 its stop, 8 its end.
  auto run = home.run({preflight(), start(), pause, driver_call("stop_job"), start(), wait_finished(), start(),
                       driver_call("stop_job"), wait_finished()},
                      {}, fake.environment());
  ASSERT_EQ(run.answers.size(), 9u) << run.err;
  EXPECT_EQ(run.answers[3], (Json{{"ok", kJobStoppedLine}}));
  // The stop has already been answered, yet the slot stays taken until the runner has read the
  // outputs to their end.
  EXPECT_EQ(run.answers[4], (Json{{"error", kJobAlreadyRunning}}));
  EXPECT_EQ(run.answers[5]["ok"]["logLines"].back(), kJobStoppedLine);
  // The first start had number 2, so 3 here shows that the refused start used up none.
  EXPECT_EQ(run.answers[6], (Json{{"ok", {{"runNumber", 3}}}}));
  EXPECT_EQ(run.answers[7], (Json{{"ok", kJobStoppedLine}}));
}

// Starts the driver on the calls and leaves it running; its standard input is closed after them.
pid_t start_driver(const fs::path& program, const std::vector<Json>& calls, const std::map<std::string, std::string>& env) {
  // The driver reads its calls from in[0]. Both processes close the ends they do not use; if a
  // write end stayed open, the driver would never see the end of its input.
  int in[2];
  if (::pipe(in) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::close(in[0]);
    ::close(in[1]);
    // Set in the child only, so the test process keeps its own environment; variables not named
    // here are inherited.
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  // One call per line. The text is written in one go before the driver is waited for, and the
  // count returned must cover all of it.
  std::string input;
  for (const auto& call : calls) input += call.dump() + "\n";
  EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(in[1]);
  return pid;
}

// The driver is started by hand because it has to be killed in the middle of a job, while
// home.run() returns only with the answers.
TEST_F(FakeMigration, ADriverKilledMidCopyLeavesNoToolAndTheNextStartDeletesItsTokenFiles) {
  fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]", "sleep 60"});
  // Points the driver at the same home that home.run() uses later; otherwise the last step would
  // look for leftovers in another folder.
  std::map<std::string, std::string> env = {{"HOME", home.root().string()},
                                            {"XDG_DATA_HOME", home.data_home().string()},
                                            {"XDG_CONFIG_HOME", home.config_home().string()}};
  // The values are dereferenced, so the fake's environment must hold a value for each name and
  // none that asks for removal.
  for (const auto& [k, v] : fake.environment()) env[k] = *v;
  pid_t driver = start_driver(fake.driver(), {preflight(), start(), wait_finished()}, env);
  ASSERT_GT(driver, 0);
  // Killing the driver too early would prove nothing, so the loop waits until the fake has
  // recorded its call; the deadline keeps a tool that never starts from hanging the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (fake.calls().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(fake.calls().size(), 1u);
  // The tool's process id is used below as the id of its process group, which requires the tool to
  // lead a group of its own.
  pid_t tool = fake.calls()[0]["pid"].get<pid_t>();
  ::kill(driver, SIGKILL);
  ::waitpid(driver, nullptr, 0);
  EXPECT_TRUE(testkit::group_gone_within(tool, std::chrono::seconds(5)));
  // SIGKILL leaves the driver no chance to clean up, so the files of both accounts are still
  // there. Without this check the empty list at the end could pass for the wrong reason.
  EXPECT_EQ(token_files().size(), 2u);
  // A mere progress query, not a job: starting the driver is enough to clear the leftovers.
  home.run({driver_call("get_live_progress")});
  EXPECT_EQ(token_files(), std::vector<std::string>{});
}

TEST_F(FakeMigration, RefusedStartsLeaveNoTokenFile) {
  fake.script("main", {"exit 0"});
  // The expected text is taken from the check itself, so the test shows that the folder name
  // reaches this check and that its message is passed on unchanged.
  auto unsafe = check_source_safe_args({"--delete1x"});
  ASSERT_FALSE(unsafe);
  auto run = home.run({preflight(), driver_call("start_job", {{"source", account("src")}, {"destination", nullptr},
                                                              {"jobType", "migration"}, {"options", options()}}),
                       start(options({"--delete1x"}))},
                      {}, fake.environment());
  ASSERT_EQ(run.answers.size(), 3u) << run.err;
  EXPECT_EQ(run.answers[1], (Json{{"error", kDestinationRequired}}));
  EXPECT_EQ(run.answers[2], (Json{{"error", unsafe.error()}}));
  EXPECT_EQ(entries(home.app_dir() / "imapsync-tmp", "korvanta-token-"), std::vector<std::string>{});
  // Neither refusal got as far as running the tool.
  EXPECT_EQ(fake.calls().size(), 0u);
}

// The program has no bundle beside it; the folder it is started from holds one whose programs
// would leave a mark. Nothing of it runs: the start fails for want of the copy tool.
TEST_F(FakeMigration, WithoutBundleOrProgramTheStartFailsRunsNothingPlantedAndDeletesItsTokenFiles) {
  // bare holds the program and nothing else; planted becomes the working folder and holds the
  // bundle that must not be used.
  testkit::TempDir bare, planted;
  fs::copy_file(testkit::built_program("korvanta-invoke"), bare.path() / "korvanta-invoke");
  fs::path mark = planted.path() / "ran";
  fs::create_directories(planted.path() / "kit" / "perl" / "bin");
  fs::create_directories(planted.path() / "resources");
  // Either program, if run, would write the password from its environment into the mark file, so
  // the mark's absence shows that neither ran.
  for (const char* file : {"imapsync", "perl/bin/perl"})
    write_file(planted.path() / "kit" / file, "#!/bin/sh\necho \"$IMAPSYNC_PASSWORD1\" > " + mark.string() + "\n");
  // The mode is set while packing because the scripts were written as ordinary files; unpacked,
  // they would be executable and could really run.
  ASSERT_EQ(testkit::run_process({"tar", "--create", "--mode=0755", "--file", (planted.path() / "resources" / "imapsync-bundle.tar").string(),
                                  "--directory", (planted.path() / "kit").string(), "imapsync", "perl/bin/perl"})
                .exit_code,
            0);
  testkit::DriverHome plain(bare.path() / "korvanta-invoke");
  // The working folder belongs to the whole test process and the driver inherits it, so it is put
  // back before the first check that could leave the test.
  fs::path here = fs::current_path();
  ASSERT_EQ(::chdir(planted.path().c_str()), 0);
  auto env = fake.environment();
  // Only the folder with the program is searched, so a copy tool installed on the machine cannot
  // be found either.
  env["PATH"] = bare.path().string();
  auto run = plain.run({preflight(), start()}, {}, env);
  ASSERT_EQ(::chdir(here.c_str()), 0);
  ASSERT_EQ(run.answers.size(), 2u) << run.err;
  EXPECT_EQ(run.answers[1], (Json{{"error", "Failed to start imapsync: No such file or directory"}}));
  EXPECT_FALSE(fs::exists(mark));
  // The planted archive was not even unpacked.
  EXPECT_FALSE(fs::exists(plain.app_dir() / "imapsync-bundle"));
  EXPECT_EQ(entries(plain.app_dir() / "imapsync-tmp", "korvanta-token-"), std::vector<std::string>{});
}

TEST_F(FakeMigration, RunsThatCopyNoMailMakeNoCheck) {
  fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]", "exit 0"});
  // Any one of the three flags alone must suppress the check.
  for (const char* flag : {"dryRun", "justFolderSizes", "justCreateFolders"}) {
    SCOPED_TRACE(flag);
    Json opts = options();
    opts[flag] = true;
    Json end = run_job(opts);
    EXPECT_EQ(end["verification"], nullptr);
    EXPECT_FALSE(logged(end, "Checking the copy"));
    // The tool did run and its output was read, so the missing check is not due to a start that
    // failed. The log shows the folder line in the program's own form, without brackets.
    EXPECT_TRUE(logged(end, "Folder 1/1: INBOX -> INBOX"));
  }
}

TEST_F(FakeMigration, TheReportsFolderKeepsTheTwentyNewestReports) {
  fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]", "exit 0"});
  fs::path reports = home.app_dir() / "reports";
  fs::create_directories(reports);
  // 25 old reports and the one from this run make 26, so the six oldest must go: January 1 to 6,
  // which leaves the 7th as the first.
  for (int day = 1; day <= 25; ++day)
    ASSERT_FALSE(write_file(reports / fmt::format("Verification-report-2020-01-{:02}-0000.txt", day), "old"));
  // None of these begins with "Verification-report-" including the last hyphen, so they neither
  // count towards the twenty nor get deleted.
  for (const char* other : {"notes.txt", "Verification-report.txt.bak", "run-1.log"})
    ASSERT_FALSE(write_file(reports / other, "other"));
  Json end = run_job();
  ASSERT_TRUE(end["verification"].is_object());
  std::string written = fs::path(end["verification"]["reportPath"].get<std::string>()).filename().string();
  auto left = entries(reports, "Verification-report-");
  EXPECT_EQ(left.size(), 20u);
  EXPECT_EQ(left.front(), "Verification-report-2020-01-07-0000.txt");
  // The new report is among the twenty, so the clearing does not remove what the run has just
  // written.
  EXPECT_NE(std::find(left.begin(), left.end(), written), left.end());
  EXPECT_TRUE(fs::exists(reports / "notes.txt"));
  EXPECT_TRUE(fs::exists(reports / "run-1.log"));
  EXPECT_TRUE(fs::exists(reports / "Verification-report.txt.bak"));
}

TEST_F(FakeMigration, AReportFolderThatCannotBeMadeLeavesAWarningAndTheCheckStillPublished) {
  fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]", "exit 0"});
  // No driver has run in this home yet, so the folder must be made before a file can be put where
  // reports would go.
  fs::create_directories(home.app_dir());
  ASSERT_FALSE(write_file(home.app_dir() / "reports", "a file in the folder's place"));
  Json end = run_job();
  // A report that cannot be saved costs one warning and an empty path; the result of the check
  // still reaches the log and the progress.
  ASSERT_EQ(end["warnings"].size(), 1u) << end.dump(1);
  EXPECT_TRUE(end["warnings"][0].get<std::string>().starts_with("Could not create report folder: ")) << end["warnings"];
  EXPECT_TRUE(logged(end, "Check: "));
  EXPECT_EQ(end["verification"]["reportPath"], "");
}

}  // namespace
}  // namespace korvanta
