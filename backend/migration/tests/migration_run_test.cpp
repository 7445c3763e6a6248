// The runner over its ports, with the replay fake as the copy tool: the Gmail pass continues the
// first pass's counts, both passes' figures reach the check as one, and a Gmail pass that cannot
// start leaves its text while the check still runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"
#include "migration/migration_run.hpp"
#include "migration/source_safe.hpp"
#include "migration/tests/env_scope.hpp"
#include "migration/tests/progress_record.hpp"
#include "testkit/fake_imapsync.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testing_progress::ProgressRecord;

class RecordingLink : public MigrationJobLink {
 public:
  void with_progress(const std::function<void(RunProgress&)>& change) override {
    auto view = record.view();
    change(view);
    if (!stop_at_first_copy || stopped || record.processed == 0) return;
    stopped = true;  // as stop_job does, under the same lock
    record.log_lines.push("stopped");
  }
  bool stop_requested() const override { return stopped; }
  void store_child(SidecarChild child) override { slot.emplace(std::move(child)); }
  std::optional<ToolEnd> collect_child(std::chrono::milliseconds grace) override {
    if (!slot) return std::nullopt;
    auto end = wait_for_tool_end(*slot, grace);
    slot.reset();
    return end;
  }
  void finish() override { finished = true; }

  ProgressRecord record;
  std::optional<SidecarChild> slot;
  bool finished = false;
  bool stop_at_first_copy = false;
  bool stopped = false;
};

class RecordingCheck : public MigrationCopyCheck {
 public:
  void check(const MigrationCheckRequest& r) override { request = r; }
  void check_failed() override {}
  Expected<void> write_report(const fs::path&) override { return {}; }
  MigrationCheckFigures figures() const override { return {1, 2, 1, 0, "incomplete"}; }
  Json verification() const override { return Json{{"kind", "migration"}}; }
  std::optional<MigrationCheckRequest> request;
};

// The fake as the bundle that the Gmail pass's start installs, in a private data folder.
class Runner : public testing::Test {
 protected:
  void SetUp() override {
    env.set("XDG_DATA_HOME", (place.path() / "data").string());
    for (const auto& [k, v] : fake.environment()) env.set(k, v);
    fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]",
                         "out msg INBOX/1000 {10} copied to INBOX/1000  2048.00 MiB copied  1/1001 msgs left",
                         "out Messages found crossduplicate on host2 : 0", "out Detected 2 errors"});
    fake.script("gmail", {"out Folder 1/1 [[Gmail]/All Mail] -> [Work/Gmail Archive]",
                          "out msg [Gmail]/All Mail/5 {10} copied to Work/Gmail Archive/5  1.00 KiB copied  30/40 msgs left",
                          "out Messages found crossduplicate on host2 : 4", "out Detected 3 errors"});
  }

  void run(std::optional<ImapsyncArgs> gmail_args, std::map<std::string, std::uint64_t> counts = {{"INBOX", 1001}},
           JobOptions options = {}) {
    auto dir = install_bundle(testkit::FakeImapsync::bundle_archive(), imapsync_bundle_dir());
    ASSERT_TRUE(dir) << dir.error();
    auto started = start_sidecar(bundled_perl_path(*dir).string(), {"imapsync", "--host1", "h"}, {}, dir->string());
    ASSERT_TRUE(started) << started.error();
    link.store_child(std::move(started->child));
    MigrationRun job;
    job.source = source;
    job.destination = destination;
    job.options = std::move(options);
    job.options.destination_folder_prefix = "/Work./";
    job.gmail_args = std::move(gmail_args);
    std::promise<std::map<std::string, std::uint64_t>> counted;
    counted.set_value(std::move(counts));
    job.pre_job_count = counted.get_future();
    run_migration_job(std::move(job), std::move(started->lines), link, check);
  }
  bool logged(const std::string& line) const {
    auto lines = link.record.log_lines.copy();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  AccountConfig source, destination;
  testkit::TempDir place;
  migrationtest::EnvScope env;
  testkit::FakeImapsync fake;
  RecordingLink link;
  RecordingCheck check;
};

TEST_F(Runner, TheGmailPassContinuesTheCountsAndItsFiguresJoinTheFirstPasss) {
  run(ImapsyncArgs{"--f1f2", "[Gmail]/All Mail=Work/Gmail Archive"});
  EXPECT_TRUE(logged("Gmail: copying mail archived without a label to \"Work/Gmail Archive\" …"));
  EXPECT_EQ(link.record.processed, 1000u + 10u);
  EXPECT_EQ(link.record.total, 1000u + 40u);
  EXPECT_EQ(link.record.transferred, 2147483648u + 1024u);
  ASSERT_TRUE(check.request);
  EXPECT_EQ(check.request->summary, (ImapsyncSummary{std::nullopt, 5, 4, 0, 2, 2}));
  EXPECT_EQ(check.request->folder_pairs,
            (std::vector<FolderPair>{{"INBOX", "INBOX", 1}, {"[Gmail]/All Mail", "Work/Gmail Archive", 1}}));
  EXPECT_EQ(check.request->start_counts, (std::map<std::string, std::uint64_t>{{"INBOX", 1001}}));
  EXPECT_EQ(check.request->never_announced, std::vector<std::string>{});
  EXPECT_TRUE(logged("Check: 1 of 2 messages in the destination, 1 missing, 0 new during the run — incomplete"));
  EXPECT_EQ(link.record.verification, (Json{{"kind", "migration"}}));
  EXPECT_EQ(link.record.errors, std::vector<std::string>{});
  EXPECT_TRUE(link.finished);
  EXPECT_EQ(fake.calls().size(), 2u);
}

TEST_F(Runner, AGmailPassThatCannotStartLeavesItsTextAndTheCheckStillRuns) {
  auto refused = check_source_safe_args({"--delete1"});
  ASSERT_FALSE(refused);
  run(ImapsyncArgs{"--f1f2", "x=y", "--delete1"});
  EXPECT_EQ(link.record.errors, std::vector<std::string>{refused.error()});
  EXPECT_TRUE(logged("✗ " + refused.error()));
  ASSERT_TRUE(check.request);
  EXPECT_EQ(check.request->summary, (ImapsyncSummary{std::nullopt, 2, 0, 0, 1, 1}));
  EXPECT_TRUE(link.finished);
  EXPECT_EQ(fake.calls().size(), 1u);
}

// A tool that ended after two folders of its plan of four: the counted folders it never named go
// to the check, but not those the job leaves out (an exclusion that is no pattern leaves out none).
TEST_F(Runner, TheFoldersOfAPlanTheToolNeverReachedGoToTheCheck) {
  fake.script("main", {"out Folder 1/4 [A] -> [A]", "out Folder 2/4 [B] -> [B]", "out Connection lost: the server went away"});
  JobOptions options;
  options.exclude_folders = {"^X$", "("};
  options.skip_spam_junk_trash = true;
  run(std::nullopt, {{"A", 2}, {"B", 2}, {"C", 2}, {"Junk", 1}, {"X", 3}, {"Y", 0}}, options);
  ASSERT_TRUE(check.request);
  EXPECT_EQ(check.request->never_announced, (std::vector<std::string>{"C", "Y"}));
}

// The tool's lines that were on their way when the job was stopped still count and reach the debug
// log, but the visible log ends with the stop's line, and no check follows.
TEST_F(Runner, TheToolsLastLinesAfterAStopStayOutOfTheVisibleLog) {
  fake.script("main", {"out Folder 1/2 [INBOX] -> [INBOX]",
                       "out msg INBOX/1000 {10} copied to INBOX/1000  2048.00 MiB copied  1/1001 msgs left",
                       "out Folder 2/2 [Sent] -> [Sent]",
                       "out msg Sent/7 {10} copied to Sent/7  4096.00 MiB copied  1/2 msgs left"});
  link.stop_at_first_copy = true;
  run(std::nullopt);
  EXPECT_EQ(link.record.log_lines.copy().back(), "stopped");
  EXPECT_FALSE(logged("Folder 2/2: Sent -> Sent"));
  auto debug = link.record.debug_log.copy();
  EXPECT_NE(std::find(debug.begin(), debug.end(), "Folder 2/2 [Sent] -> [Sent]"), debug.end()) << debug.size();
  EXPECT_EQ(link.record.transferred, 4294967296u);
  EXPECT_FALSE(check.request);
  EXPECT_TRUE(link.finished);
}

// A copy tool that lost a server after signing in says so by its exit status: the error carries the lost
// server's code (the page words it and calls the run failed), not the plain exit code's sentence.
TEST_F(Runner, AToolThatLostItsServerEndsWithTheLostServersCode) {
  fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]", "out msg INBOX/4 {10} copied to INBOX/9  1.00 KiB copied  1/2 msgs left",
                       "out Connection lost: the server closed the connection", "exit 17"});
  run(std::nullopt);
  ASSERT_EQ(link.record.errors.size(), 1u);
  EXPECT_TRUE(link.record.errors[0].starts_with("CONNECTION_LOST:")) << link.record.errors[0];
  EXPECT_EQ(link.record.copied, 1u);
  EXPECT_TRUE(link.finished);
}

// Keywords the destination refused are named in the debug log message by message, and said once
// with their count in the visible log and the warnings.
TEST_F(Runner, RefusedKeywordsAreAWarningWithTheirCount) {
  fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]", "out Host2: flags left out of msg INBOX/4: $Forwarded $Label1",
                       "out msg INBOX/4 {10} copied to INBOX/?  1.00 KiB copied  1/2 msgs left",
                       "out Host2: flags left out of msg INBOX/5: $Label1",
                       "out msg INBOX/5 {10} copied to INBOX/?  2.00 KiB copied  0/2 msgs left"});
  run(std::nullopt);
  std::string warning = "The destination refused keywords (tags): 2 messages were copied without them (named in the debug log).";
  EXPECT_EQ(link.record.warnings, std::vector<std::string>{warning});
  EXPECT_TRUE(logged("⚠ " + warning));
  ASSERT_TRUE(check.request);
  EXPECT_EQ(check.request->summary.keywords_left_out, 2u);
  EXPECT_EQ(check.request->folder_pairs, (std::vector<FolderPair>{{"INBOX", "INBOX", 2}}));
}

// Passwords that are pieces of folder names and of the tool's words: the progress, the folder
// names and the check read the lines as written; only a server's words that repeat a password,
// and the tool's echo of one after its flag, are masked where they are shown or logged.
TEST_F(Runner, PasswordsInsideTheToolsWordsLeaveTheProgressAndTheFoldersWhole) {
  source.password = "p";
  destination.password = "2024";
  fake.script("main", {"out Folder 1/1 [Papierkorb] -> [Archiv/2024]",
                       "out msg Papierkorb/1 {10} copied to Archiv/2024/1  1.00 KiB copied  1/2 msgs left",
                       "out msg Papierkorb/2 {10} copied to Archiv/2024/2  2.00 KiB copied  0/2 msgs left",
                       "out ERR Host2: NO [ALERT] 2024 was refused", "out Command: --password2 2024 --user2 finn",
                       "out Messages found crossduplicate on host2 : 0"});
  run(std::nullopt);
  EXPECT_EQ(link.record.processed, 2u);
  EXPECT_EQ(link.record.total, 2u);
  EXPECT_EQ(link.record.transferred, 2048u);
  ASSERT_TRUE(check.request);
  EXPECT_EQ(check.request->folder_pairs, (std::vector<FolderPair>{{"Papierkorb", "Archiv/2024", 2}}));
  EXPECT_EQ(check.request->summary.cross_duplicates, 0u);
  EXPECT_TRUE(logged("Folder 1/1: Papierkorb -> Archiv/2024"));
  EXPECT_EQ(link.record.current_folder, "1/1 [Papierkorb] -> [Archiv/2024]");
  EXPECT_EQ(link.record.errors, std::vector<std::string>{"ERR Host2: NO [ALERT] ******** was refused"});
  for (const auto& lines : {link.record.log_lines.copy(), link.record.debug_log.copy()})
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("2024 "), std::string::npos) << line;
      EXPECT_EQ(line.find("[REDACTED] --user2 finn") != std::string::npos, line.starts_with("Command: ")) << line;
    }
}

}  // namespace
}  // namespace korvanta
