// imapsync as a child: its environment, its start failures, its output as lines through the
// bounded channel, and that it ends with the program but not with the thread that started it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/file_io.hpp"
#include "migration/sidecar.hpp"
#include "migration/tests/env_scope.hpp"
#include "testkit/process_group.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using testkit::group_alive;
using testkit::group_gone_within;

// Starts real child processes through start_sidecar and checks what comes back over the line
// channel and the process handle. The usual path is a small shell script written into the
// fixture's temporary folder, started, read with next_sidecar_line until no line comes, and then
// judged by the status from child.wait(). Later tests look past the output at resident memory and
// process groups, so they rely on Linux's /proc and on timing.
class Sidecar : public testing::Test {
 protected:
  // A shell script in the test folder; the child runs "/bin/sh SCRIPT ARGS...".
  fs::path script(const std::string& name, const std::string& text) {
    fs::path path = dir.path() / name;
    // write_file returns a value that tests true on failure, so EXPECT_FALSE here means the text
    // was written.
    EXPECT_FALSE(write_file(path, text));
    return path;
  }
  // Unlike script(), whose file /bin/sh merely reads, this one is run directly as the program and
  // so needs the execute bit.
  fs::path executable(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    EXPECT_FALSE(write_file(path, text));
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  SidecarProcess start(const std::vector<std::string>& args, const PasswordEnv& env = {}) {
    auto sidecar = start_sidecar("/bin/sh", args, env, std::nullopt);
    EXPECT_TRUE(sidecar) << sidecar.error();
    return std::move(*sidecar);
  }
  // Returns only when the output has ended, so a script that keeps running must be killed before
  // this is called.
  static Lines all_lines(SidecarProcess& sidecar) {
    Lines lines;
    while (auto line = next_sidecar_line(sidecar.lines)) lines.push_back(*line);
    return lines;
  }

  testkit::TempDir dir;
  migrationtest::EnvScope env;
};

// Carriage returns directly before the line feed all go ("c\r\r\n" gives "c"), while one inside
// the line stays. An invalid byte becomes U+FFFD, a last line without a line feed still counts,
// and an overlong line is cut: the limit plus 5 bytes arrive as one full line and "xxxxx".
TEST_F(Sidecar, OutputBecomesLinesWithoutLineEnds) {
  fs::path both = script("both.sh", "cat \"$1\"; cat \"$2\" >&2\n");
  struct Case {
    std::string out, err;
    Lines out_lines, err_lines;
  } cases[] = {
      {"a\r\n", "", {"a"}, {}},
      {"b\n", "", {"b"}, {}},
      {"c\r\r\n\r\n", "", {"c", ""}, {}},
      {"d\n\ne\n", "", {"d", "", "e"}, {}},
      {"bare\rcr\n", "", {"bare\rcr"}, {}},
      {"\377x\n", "", {"\xef\xbf\xbdx"}, {}},
      {"", "x\n", {}, {"[stderr] x"}},
      {"", "\r\n", {}, {"[stderr] "}},
      {"one\nlast", "", {"one", "last"}, {}},
      {"", "", {}, {}},
      {std::string(20000, 'l') + "\n" + std::string(9000, 'm'), "", {std::string(20000, 'l'), std::string(9000, 'm')}, {}},
      {std::string(kSidecarLineLimit + 5, 'x') + "\n", "", {std::string(kSidecarLineLimit, 'x'), "xxxxx"}, {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Only the second name increments n, so the first case uses out0 and err0. From here on n is
    // one past the case's index, and a failure that prints 1 means the first case.
    fs::path out = dir.path() / ("out" + std::to_string(n)), err = dir.path() / ("err" + std::to_string(n++));
    ASSERT_FALSE(write_file(out, c.out));
    ASSERT_FALSE(write_file(err, c.err));
    auto sidecar = start({both.string(), out.string(), err.string()});
    Lines out_lines, err_lines;
    // Both streams share one channel, and only the prefix tells them apart. A stdout case must
    // therefore not begin with "[stderr] ".
    for (const auto& line : all_lines(sidecar))
      (line.starts_with("[stderr] ") ? err_lines : out_lines).push_back(line);
    EXPECT_EQ(out_lines, c.out_lines) << n;
    EXPECT_EQ(err_lines, c.err_lines) << n;
    EXPECT_FALSE(next_sidecar_line(sidecar.lines));  // the end stays the end
    EXPECT_EQ(sidecar.child.wait(), 0);
  }
}

TEST_F(Sidecar, TheChildGetsACleanPerlEnvironmentItsPasswordsAndItsFolderFirstOnThePath) {
  fs::path bundle = dir.path() / "imapsync-bundle";
  // This stands in for perl and prints the environment and folder it was given. Its argument
  // "imapsync" is ignored.
  fs::path perl = executable(bundle / "perl" / "bin" / "perl", "#!/bin/sh\nenv\necho \"cwd=$(pwd)\"\n");
  // These are set in the parent so that a child which merely inherited its environment would fail
  // the checks below. The same goes for the parent's password, which must be replaced by "p1".
  for (const char* name : {"PERL5LIB", "PERL5OPT"}) env.set(name, "/somewhere/else");
  env.set("IMAPSYNC_PASSWORD1", "the parent's");
  std::string inherited_path = getenv("PATH");
  auto sidecar = start_sidecar(perl.string(), {"imapsync"}, {{"IMAPSYNC_PASSWORD1", "p1"}, {"IMAPSYNC_PASSWORD2", ""}},
                               bundle.string());
  ASSERT_TRUE(sidecar) << sidecar.error();
  Lines lines = all_lines(*sidecar);
  for (const auto& line : lines)
    for (const char* perl_variable : {"PERL5LIB=", "PERLLIB=", "PERL5OPT=", "PERL_LOCAL_LIB_ROOT=", "PERL_MB_OPT=", "PERL_MM_OPT="})
      EXPECT_FALSE(line.starts_with(perl_variable)) << line;
  // Counting instead of searching makes a doubled entry fail as well as a missing one. The empty
  // second password must still be present as a variable.
  auto has = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(has("IMAPSYNC_PASSWORD1=p1"), 1);
  EXPECT_EQ(has("IMAPSYNC_PASSWORD2="), 1);
  EXPECT_EQ(has("PATH=" + (bundle / "perl" / "bin").string() + ":" + inherited_path), 1);
  EXPECT_EQ(has("cwd=" + bundle.string()), 1);
  EXPECT_EQ(sidecar->child.wait(), 0);
}

// A program given by path gets its folder put first on PATH; a name without a slash is looked up
// on PATH, and the child must see that PATH unchanged.
TEST_F(Sidecar, ABareProgramNameKeepsThePath) {
  fs::path bin = dir.path() / "bin";
  executable(bin / "imapsync", "#!/bin/sh\necho \"PATH=$PATH\"\n");
  std::string path = bin.string() + ":" + getenv("PATH");
  env.set("PATH", path);
  auto sidecar = start_sidecar("imapsync", {}, {}, std::nullopt);
  ASSERT_TRUE(sidecar) << sidecar.error();
  EXPECT_EQ(all_lines(*sidecar), (Lines{"PATH=" + path}));
}

TEST_F(Sidecar, StartFailuresStartNothing) {
  fs::path marker = dir.path() / "started";
  fs::path touch = script("touch.sh", "touch " + marker.string() + "\n");
  // One program is an absolute path and the other a name to look up; both must give the same text,
  // which says imapsync whatever the program was.
  for (const char* program : {"/nonexistent/perl/bin/perl", "korvanta-no-such-imapsync"}) {
    auto sidecar = start_sidecar(program, {"imapsync"}, {}, std::nullopt);
    ASSERT_FALSE(sidecar);
    EXPECT_EQ(sidecar.error(), "Failed to start imapsync: No such file or directory");
  }
  auto in_a_missing_folder = start_sidecar("/bin/sh", {touch.string()}, {}, (dir.path() / "gone").string());
  ASSERT_FALSE(in_a_missing_folder);
  EXPECT_EQ(in_a_missing_folder.error(), "Failed to start imapsync: No such file or directory");

  const std::string refused = "Source-safe violation: forbidden flag '--delete1' detected (matches prefix '--delete1'). "
                              "This flag would modify the source mailbox and is not allowed.";
  // The forbidden flag stands once before and once after the script, so its place in the list must
  // not matter.
  for (const auto& args : {std::vector<std::string>{"--delete1", touch.string()},
                           std::vector<std::string>{touch.string(), "--folder", "INBOX", "--delete1"}}) {
    auto sidecar = start_sidecar("/bin/sh", args, {}, std::nullopt);
    ASSERT_FALSE(sidecar);
    EXPECT_EQ(sidecar.error(), refused);
  }
  // A child started by mistake needs a moment to create the marker; checked at once, its absence
  // would prove little.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(fs::exists(marker));
}

// The resident set of this process in bytes.
std::size_t resident_bytes() {
  std::ifstream status("/proc/self/status");
  // The kernel gives this figure in kB: "VmRSS: 2048 kB" yields 2048 * 1024 = 2097152. Without
  // such a line the result is 0.
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stoul(line.substr(6)) * 1024;
  return 0;
}

TEST_F(Sidecar, ManyLinesToASlowReaderArriveCompleteInOrderWithinTheBound) {
  constexpr int kLines = 200000;
  const std::string padding(140, 'p');
  fs::path numbers = script("numbers.sh", "awk 'BEGIN { for (i = 1; i <= " + std::to_string(kLines) +
                                              "; i++) printf \"%06d " + padding + "\\n\", i }'\n");
  std::size_t before = resident_bytes();
  auto sidecar = start({numbers.string()});
  // The child writes far faster than this reader takes: the channel fills and stays full.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (sidecar.lines.queued() < kSidecarChannelCapacity && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  // The pause after the channel has filled gives the reading side time to overrun the bound, if it
  // could, before the exact count is checked.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(sidecar.lines.queued(), kSidecarChannelCapacity);
  std::size_t peak = 0, most_queued = 0;
  char expected[16];
  for (int i = 1; i <= kLines; ++i) {
    most_queued = std::max(most_queued, sidecar.lines.queued());
    auto line = next_sidecar_line(sidecar.lines);
    ASSERT_TRUE(line) << i;
    std::snprintf(expected, sizeof expected, "%06d ", i);
    ASSERT_EQ(*line, expected + padding);
    if (i % 2000 == 0) {
      // The peak is the highest of 100 samples (200000 / 2000). The last check subtracts the
      // smaller of peak and before, so a peak below the start gives 0 and not a wrapped unsigned
      // number.
      peak = std::max(peak, resident_bytes());
      std::this_thread::sleep_for(1ms);
    }
  }
  EXPECT_FALSE(next_sidecar_line(sidecar.lines));
  EXPECT_LE(most_queued, kSidecarChannelCapacity);
  // 200,000 lines of 147 bytes are 29 MB; the bound keeps about 1024 of them.
  EXPECT_LT(peak - std::min(peak, before), std::size_t{8} << 20);
}

TEST_F(Sidecar, AKilledChildsQueuedLinesCanStillBeTakenThenTheOutputEnds) {
  auto sidecar = start({script("ten.sh", "for i in 1 2 3 4 5 6 7 8 9 10; do echo $i; done; exec sleep 30\n").string()});
  // All ten lines must be queued before the kill, or the list expected below could come up short.
  // The deadline keeps a failure from hanging the test.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (sidecar.lines.queued() < 10 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(sidecar.child.kill());
  EXPECT_EQ(sidecar.child.wait(), 128 + SIGKILL);
  EXPECT_TRUE(sidecar.child.exit_collected());
  EXPECT_EQ(all_lines(sidecar), (Lines{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_FALSE(sidecar.child.kill());  // an ended child is no error
}

TEST_F(Sidecar, WithoutAReceiverLinesAreDroppedAndTheChildIsNotHeldUp) {
  fs::path done = dir.path() / "done";
  // The numbers come to 588,895 bytes, far more than a Linux pipe holds by default (65,536), so
  // the script can reach touch only if someone keeps reading after the receiver is gone.
  auto sidecar = start({script("much.sh", "seq 1 100000; touch " + done.string() + "\n").string()});
  { SidecarLines gone = std::move(sidecar.lines); }
  EXPECT_EQ(sidecar.child.wait(), 0);  // it would block on a full pipe if nobody read
  EXPECT_TRUE(fs::exists(done));
}

TEST_F(Sidecar, TheChildsGroupEndsWithTheProgramThatStartedIt) {
  fs::path lasting = script("lasting.sh", "sleep 30 & sleep 30\n");
  // A separate program is needed because the starter has to die. SIGKILL lets it run no
  // destructors, so the group must end without its help.
  auto holder = ChildProcess::start({SIDECAR_HOLDER, lasting.string()});
  ASSERT_TRUE(holder);
  // Read byte by byte up to the line feed: the holder keeps its stdout open while it sleeps, so
  // waiting for the end of output would block.
  std::string first;
  char c;
  while (read(holder->stdout_fd(), &c, 1) == 1 && c != '\n') first += c;
  pid_t group = 0, pid = 0;
  std::istringstream(first) >> group >> pid;
  ASSERT_GT(group, 0) << first;
  EXPECT_EQ(getpgid(pid), group);
  // The shell and both its sleeps run before the holder is killed.
  ASSERT_TRUE(testkit::group_has_within(group, 3, 5000ms));

  kill(holder->pid(), SIGKILL);
  EXPECT_EQ(holder->wait(), 128 + SIGKILL);
  EXPECT_TRUE(group_gone_within(group, 1000ms));
}

TEST_F(Sidecar, AChildStartedFromAThreadThatEndsRunsUntilStopped) {
  std::optional<SidecarProcess> sidecar;
  // On Linux a parent-death signal fires when the creating thread ends, not just the whole
  // process. A child tied to this short-lived thread would be dead soon after join().
  std::thread([&] { sidecar.emplace(start({script("sleep.sh", "exec sleep 30\n").string()})); }).join();
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(sidecar);
  siginfo_t info{};
  // WNOWAIT leaves the child's status for wait() below to collect. With WNOHANG and a child still
  // running, waitid returns 0 and si_pid stays 0.
  ASSERT_EQ(waitid(P_PID, sidecar->child.pid(), &info, WEXITED | WNOHANG | WNOWAIT), 0);
  EXPECT_EQ(info.si_pid, 0);  // still running
  EXPECT_FALSE(sidecar->child.kill());
  EXPECT_EQ(sidecar->child.wait(), 128 + SIGKILL);
}

TEST_F(Sidecar, ReleasingTheHandleEndsTheWholeGroup) {
  // The background sleep is a second process in the group, so ending only the started pid would
  // leave it running and fail the test.
  std::optional<SidecarProcess> sidecar(start({script("two.sh", "sleep 30 & exec sleep 30\n").string()}));
  pid_t group = sidecar->child.process_group();
  ASSERT_TRUE(testkit::group_has_within(group, 2, 5000ms));  // both sleeps run before the release
  sidecar.reset();
  EXPECT_TRUE(group_gone_within(group, 1000ms));
}

}  // namespace
}  // namespace korvanta
