// The replay fake of the copy tool, installed from its own bundle: it plays the script of its
// pass byte for byte and records its arguments, environment and token files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/file_io.hpp"
#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"
#include "testkit/fake_imapsync.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// Runs the fake tool as a real process and compares both ends: what it printed and what it noted
// about its start. SetUp unpacks the fake's bundle into a temporary directory, and run() starts
// the bundled perl with the script from there, in the environment the fake asks for. A pass needs
// its script set before run(), and calls() is read after the runs, one entry for each in their
// order.
class FakeTool : public testing::Test {
 protected:
  void SetUp() override {
    auto installed = install_bundle(testkit::FakeImapsync::bundle_archive(), place.path() / "imapsync-bundle");
    ASSERT_TRUE(installed) << installed.error();
    dir = *installed;
  }
  testkit::ProcessResult run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {bundled_perl_path(dir).string(), (dir / "imapsync").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    auto env = fake.environment();
    // Added on top of the fake's own variables, so the recorded call can show that the password
    // arrived through the environment.
    env["IMAPSYNC_PASSWORD1"] = "pw1";
    return testkit::run_process(argv, "", env);
  }
  testkit::TempDir place;
  fs::path dir;
  testkit::FakeImapsync fake;
};

TEST_F(FakeTool, PlaysThePassOfItsArgumentsAndRecordsTheStart) {
  // The hex step writes the byte 0xff and a newline, which is not valid UTF-8, so output must come
  // through undecoded. Nothing after the exit step may be played.
  fake.script("main", {"out Folder 1/1 [INBOX] -> [INBOX]", "err oops", "rawhex ff0a", "sleep 0.05", "out done", "exit 3",
                       "out never"});
  fake.script("gmail", {"out gmail pass"});
  testkit::TempDir tokens;
  fs::path token = tokens.path() / "korvanta-token-1";
  ASSERT_FALSE(write_file(token, "t"));
  ::chmod(token.c_str(), 0600);
  // Named but not created, so its record must say that it does not exist and carry no mode.
  fs::path gone = tokens.path() / "korvanta-token-2";

  auto main = run({"--host1", "a", "--oauthaccesstoken1", token.string(), "--oauthaccesstoken2", gone.string()});
  EXPECT_EQ(main.exit_code, 3);
  EXPECT_EQ(main.out, "Folder 1/1 [INBOX] -> [INBOX]\n\xff\ndone\n");
  EXPECT_EQ(main.err, "oops\n");
  auto gmail = run({"--f1f2", "All=Gmail Archive"});
  EXPECT_EQ(gmail.exit_code, 0);
  EXPECT_EQ(gmail.out, "gmail pass\n");

  auto calls = fake.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["pass"], "main");
  EXPECT_EQ(calls[0]["args"][1], "a");
  EXPECT_EQ(calls[0]["env"]["IMAPSYNC_PASSWORD1"], "pw1");
  EXPECT_EQ(calls[0]["tokenFiles"][token.string()], (Json{{"exists", true}, {"mode", "600"}}));
  EXPECT_EQ(calls[0]["tokenFiles"][gone.string()], (Json{{"exists", false}}));
  EXPECT_EQ(calls[1]["pass"], "gmail");
}

}  // namespace
}  // namespace korvanta
