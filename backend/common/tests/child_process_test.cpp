#include <gtest/gtest.h>

#include <unistd.h>

#include "common/child_process.hpp"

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
    EXPECT_EQ(r->exit_code, c.exit_code) << c.script;
    EXPECT_EQ(r->out, c.out) << c.script;
    EXPECT_EQ(r->err, c.err) << c.script;
  }
}

TEST(ChildProcess, ReadsLargeOutputsOnBothStreamsWithoutBlocking) {
  auto r = run_child_to_end(shell("head -c 3000000 /dev/zero >&2; head -c 2000000 /dev/zero"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->err.size(), 3000000u);
  EXPECT_EQ(r->out.size(), 2000000u);
}

TEST(ChildProcess, ArgumentsAreNeverReadByAShell) {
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
  pid_t pid;
  {
    auto child = ChildProcess::start(shell("sleep 30"));
    ASSERT_TRUE(child);
    pid = child->pid();
    EXPECT_EQ(getpgid(pid), pid);
  }
  EXPECT_NE(kill(pid, 0), 0);  // killed and collected
}

}  // namespace
}  // namespace korvanta
