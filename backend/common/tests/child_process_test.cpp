/*
 * Runs real programs, mostly short sh scripts, and checks what comes back of their output, exit
 * code and process group. run_child_to_end gives both outputs and the exit code in one result,
 * while ChildProcess::start gives a live child whose output the tests read to its end before they
 * wait for it. A program that can't be started gives a failed result from either call. The group
 * tests also check that no process outlives the object or the child it belonged to.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

#include "common/child_process.hpp"
#include "testkit/process_group.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

std::vector<std::string> shell(const std::string& script) { return {"sh", "-c", script}; }

TEST(ChildProcess, CollectsBothOutputsAndTheExitCode) {
  struct Case {
    std::string script;
    int exit_code;
    std::string out, err;
  } cases[] = {
      {"printf 'a b'; printf oops >&2; exit 3", 3, "a b", "oops"},
      {"cat; echo done", 0, "done\n", ""},  // standard input is empty
      {"kill -9 $$", 128 + 9, "", ""},
  };
  for (const auto& c : cases) {
    auto r = run_child_to_end(shell(c.script));
    ASSERT_TRUE(r) << c.script;
    // A child ended by a signal reports 128 plus the signal's number: the third script kills its
    // own shell with signal 9, so 137 is expected.
    EXPECT_EQ(r->exit_code, c.exit_code) << c.script;
    EXPECT_EQ(r->out, c.out) << c.script;
    EXPECT_EQ(r->err, c.err) << c.script;
  }
}

TEST(ChildProcess, ReadsLargeOutputsOnBothStreamsWithoutBlocking) {
  // Both sizes are far beyond what a pipe holds, and standard error is filled first. A reader that
  // drained standard output to its end before touching standard error would wait forever on a
  // child stuck in its first write.
  auto r = run_child_to_end(shell("head -c 3000000 /dev/zero >&2; head -c 2000000 /dev/zero"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->err.size(), 3000000u);
  EXPECT_EQ(r->out.size(), 2000000u);
}

TEST(ChildProcess, ArgumentsAreNeverReadByAShell) {
  // printf repeats its format for each argument left over, so three arguments give three pieces
  // ending in "|". A shell would have run the $(echo no) and cut the line at the semicolon.
  auto r = run_child_to_end({"printf", "%s|", "$(echo no)", "a;b", "x y"});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->out, "$(echo no)|a;b|x y|");
}

TEST(ChildProcess, MissingProgramDoesNotStart) {
  EXPECT_FALSE(run_child_to_end({"korvanta-no-such-program-x"}));
  EXPECT_FALSE(run_child_to_end({"/nonexistent/dir/prog"}));
  EXPECT_FALSE(run_child_to_end({}));
}

TEST(ChildProcess, RunsInAProcessGroupOfItsOwnAndDiesWithItsObject) {
  // Kept outside the block because the number is still needed after the child object is gone.
  pid_t pid;
  {
    auto child = ChildProcess::start(shell("sleep 30"));
    ASSERT_TRUE(child);
    pid = child->pid();
    EXPECT_EQ(getpgid(pid), pid);
  }
  // Signal 0 sends nothing and only looks the process up. A killed child that no one waited for
  // would still be found.
  EXPECT_NE(kill(pid, 0), 0);  // killed and collected
}

ChildSpec spec_of(std::vector<std::string> argv) {
  return ChildSpec{.argv = std::move(argv), .environment = std::nullopt, .working_dir = std::nullopt, .ends_with_program = false};
}

std::string all_of(int fd) {
  std::string text;
  char buffer[4096];
  // read gives 0 only once every holder of the write end has closed it, so this waits for
  // background children too. An error also ends the loop, and the text so far is returned.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

TEST(ChildProcess, StartsWithTheGivenEnvironmentInTheGivenFolder) {
  testkit::TempDir dir;
  ChildSpec spec = spec_of({"/bin/sh", "-c", "pwd; env | sort"});
  spec.environment = std::vector<std::string>{"B=2", "A=1"};
  spec.working_dir = dir.path();
  auto child = ChildProcess::start(spec);
  ASSERT_TRUE(child) << child.error();
  // PWD is set by the shell itself; the other two lines are the whole given environment, so
  // nothing of the test's own leaks in.
  EXPECT_EQ(all_of(child->stdout_fd()), dir.path().string() + "\nA=1\nB=2\nPWD=" + dir.path().string() + "\n");
  EXPECT_EQ(child->wait(), 0);
}

TEST(ChildProcess, AFailedStartSaysWhy) {
  testkit::TempDir dir;
  struct Case {
    ChildSpec spec;
    std::string text;
  } cases[] = {
      {spec_of({"/nonexistent/dir/prog"}), "No such file or directory"},
      {spec_of({"korvanta-no-such-program-x"}), "No such file or directory"},
      {spec_of({dir.path().string()}), "Permission denied"},
  };
  // The same missing program must give the same reason when the child is to end with the program.
  cases[1].spec.ends_with_program = true;
  for (const auto& c : cases) {
    auto child = ChildProcess::start(c.spec);
    ASSERT_FALSE(child) << c.spec.argv[0];
    EXPECT_EQ(child.error(), c.text) << c.spec.argv[0];
  }
}

TEST(ChildProcess, AChildEndingWithTheProgramSharesItsGroupWithTheWatchdogAlone) {
  // The sleep gives up both outputs; if it kept standard output, all_of would wait the full 30
  // seconds.
  ChildSpec spec = spec_of({"/bin/sh", "-c", "sleep 30 >/dev/null 2>&1 & echo started"});
  spec.ends_with_program = true;
  auto child = ChildProcess::start(spec);
  ASSERT_TRUE(child) << child.error();
  pid_t group = child->process_group();
  EXPECT_NE(group, child->pid());
  EXPECT_EQ(getpgid(child->pid()), group);
  // The watchdog holds neither output: both end when the child and its own children close them.
  EXPECT_EQ(all_of(child->stdout_fd()), "started\n");
  EXPECT_EQ(child->wait(), 0);
  // Collecting the child ends what it left in its group (here the background sleep).
  EXPECT_TRUE(testkit::group_gone_within(group, std::chrono::seconds(2)));
}

}  // namespace
}  // namespace korvanta
