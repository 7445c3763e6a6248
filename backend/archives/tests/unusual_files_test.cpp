// Source folders and archive paths that hold what is no regular file — a named pipe, a socket,
// links to endless devices, a file that yields more than its size — through korvanta-invoke: every
// command ends, names or refuses what it cannot take, and frees its output for the next call.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "archive_test_support.hpp"
#include "common/file_io.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/run_process.hpp"
#include "testkit/system_user.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

using testkit::driver_call;

const std::string kPassword = "password-1";

void make_socket(const fs::path& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.native().size(), sizeof address.sun_path);
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

Json zip_call(const fs::path& source, const fs::path& output) {
  return driver_call("create_zip_archive", {{"sourceDir", source.string()}, {"outputPath", output.string()}});
}

Json archive_call(const fs::path& source, const fs::path& output) {
  return driver_call("create_encrypted_archive", {{"sourceDir", source.string()}, {"outputPath", output.string()},
                                                  {"password", kPassword}, {"sourceEmail", "x"},
                                                  {"folders", Json::array()}});
}

Json error_of(const std::string& text) { return Json{{"error", text}}; }

// korvanta-invoke run through a script that kills it after 60 s (a hang shows as a failure, not as
// a test that never ends) and writes its peak resident size.
class UnusualFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path program = dir_.path() / "bounded-invoke";
    ASSERT_FALSE(write_file(program, "#!/bin/sh\nexec timeout -s KILL 60 /usr/bin/time -f %M -o " +
                                         (dir_.path() / "peak-kib").string() + " " +
                                         testkit::built_program("korvanta-invoke") + " \"$@\"\n"));
    fs::permissions(program, fs::perms::owner_all);
    home_.emplace(program);
  }
  testkit::DriverRun run(const std::vector<Json>& calls) {
    const auto started = std::chrono::steady_clock::now();
    testkit::DriverRun result = home_->run(calls);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string peak = read_file(dir_.path() / "peak-kib").value_or("?");
    std::printf("%zu calls in %.2f s, peak resident size %s KiB\n", calls.size(), seconds, peak.c_str());
    return result;
  }
  fs::path folder(const std::string& name) { return dir_.path() / name; }

  testkit::TempDir dir_;
  std::optional<testkit::DriverHome> home_;
};

TEST_F(UnusualFiles, PipesSocketsAndDevicesAreLeftOutAndNamed) {
  const fs::path src = folder("src"), out = folder("out");
  write_tree(src, {{"INBOX/1.eml", "one"}, {".manifest.json", "{}"}});
  fs::create_directories(out);
  ASSERT_EQ(::mkfifo((src / "INBOX" / "pipe.eml").c_str(), 0644), 0);
  make_socket(src / "socket.eml");
  fs::create_symlink("/dev/urandom", src / "random.eml");
  fs::create_symlink("/dev/zero", src / "zero.eml");
  const Json skipped{{"count", 4}, {"names", {"INBOX/pipe.eml", "random.eml", "socket.eml", "zero.eml"}}};
  const fs::path pipe = out / "pipe.kovault";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", out / "zero.kovault");
  Json decrypt_args{{"vaultPath", pipe.string()}, {"outputDir", out.string()}, {"password", kPassword}};

  testkit::DriverRun result = run({zip_call(src, out / "a.zip"), archive_call(src, out / "a.kovault"),
                                   driver_call("read_vault_info", {{"vaultPath", pipe.string()}}),
                                   driver_call("read_vault_info", {{"vaultPath", (out / "zero.kovault").string()}}),
                                   driver_call("decrypt_encrypted_archive", decrypt_args),
                                   driver_call("decrypt_encrypted_archive",
                                               {{"vaultPath", (out / "a.kovault").string()},
                                                {"outputDir", out.string()}, {"password", kPassword}})});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(result.answers.size(), 6u) << result.err;
  EXPECT_EQ(result.answers[0], (Json{{"ok", {{"skipped", skipped}}}}));
  EXPECT_EQ(result.answers[1], (Json{{"ok", {{"recoveryCode", nullptr}, {"skipped", skipped}}}}));
  EXPECT_EQ(result.answers[2], error_of("Open vault: not a regular file (a named pipe)"));
  EXPECT_EQ(result.answers[3], error_of("Open vault: not a regular file (a device)"));
  EXPECT_EQ(result.answers[4], error_of("Open vault: not a regular file (a named pipe)"));
  ASSERT_TRUE(result.answers[5].contains("ok")) << result.answers[5];
  const fs::path unpacked = Json::parse(result.answers[5]["ok"].get<std::string>())["outputDir"].get<std::string>();
  EXPECT_EQ(*read_file(unpacked / "INBOX" / "1.eml"), "one");
  EXPECT_FALSE(fs::exists(unpacked / "INBOX" / "pipe.eml"));
  EXPECT_FALSE(fs::exists(out / "a.zip.part"));
  EXPECT_FALSE(fs::exists(out / "a.kovault.part"));
}

TEST_F(UnusualFiles, AProcFileReachedByALinkIsLeftOutAndNamed) {
  const fs::path grows = folder("grows"), out = folder("out");
  write_tree(grows, {{"1.eml", "one"}});
  fs::create_directories(out);
  // A file of the proc file system: regular, listed with size 0, and it reads as some lines.
  fs::create_symlink("/proc/self/status", grows / "status.eml");
  const Json skipped = {{"count", 1}, {"names", {"status.eml"}}};

  testkit::DriverRun result = run({zip_call(grows, out / "a.zip"), archive_call(grows, out / "a.kovault")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(result.answers.size(), 2u) << result.err;
  EXPECT_EQ(result.answers[0], (Json{{"ok", {{"skipped", skipped}}}}));
  EXPECT_EQ(result.answers[1], (Json{{"ok", {{"recoveryCode", nullptr}, {"skipped", skipped}}}}));
  EXPECT_FALSE(fs::exists(out / "a.zip.part"));
  EXPECT_FALSE(fs::exists(out / "a.kovault.part"));
}

// The entry names of a ZIP file, as Python's zipfile reads them.
std::string zip_names(const fs::path& zip) {
  return run_python("import sys, zipfile\nprint(sorted(zipfile.ZipFile(sys.argv[1]).namelist()))", {zip.string()});
}

// A backup folder snapshotted with "cp -al" holds files of two links, all the user's own: both
// archives pack every one. A file another user owns, hard-linked into the folder, is packed by
// neither: it is named as skipped, and both archives hold the rest.
TEST_F(UnusualFiles, HardLinkedFilesArePackedAndOnlyAnotherUsersFileIsLeftOut) {
  testkit::SystemUser other("kvpack");
  ASSERT_TRUE(other.available()) << other.why_not();
  const fs::path src = folder("src"), out = folder("out"), theirs = folder("theirs.txt");
  write_tree(src, {{"INBOX/1.eml", "one"}, {"INBOX/2.eml", "two"}, {".manifest.json", "{}"}});
  ASSERT_EQ(testkit::run_process({"cp", "-al", src.string(), folder("snapshot").string()}).exit_code, 0);
  fs::create_directories(out);
  testkit::DriverRun packed = run({zip_call(src, out / "a.zip"), archive_call(src, out / "a.kovault")});
  ASSERT_EQ(packed.answers.size(), 2u) << packed.err;
  EXPECT_EQ(packed.answers[0], (Json{{"ok", {{"skipped", nothing_skipped()}}}}));
  EXPECT_EQ(packed.answers[1], (Json{{"ok", {{"recoveryCode", nullptr}, {"skipped", nothing_skipped()}}}}));
  EXPECT_EQ(zip_names(out / "a.zip"), "['.manifest.json', 'INBOX/1.eml', 'INBOX/2.eml']\n");

  ASSERT_FALSE(write_file(theirs, "export EDITOR=vi\n"));
  other.give(theirs);
  fs::create_hard_link(theirs, src / "INBOX" / "3.eml");
  const Json skipped = {{"count", 1}, {"names", {"INBOX/3.eml"}}};
  testkit::DriverRun result = run({zip_call(src, out / "b.zip"), archive_call(src, out / "b.kovault")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(result.answers.size(), 2u) << result.err;
  EXPECT_EQ(result.answers[0], (Json{{"ok", {{"skipped", skipped}}}}));
  EXPECT_EQ(result.answers[1], (Json{{"ok", {{"recoveryCode", nullptr}, {"skipped", skipped}}}}));
  EXPECT_EQ(zip_names(out / "b.zip"), "['.manifest.json', 'INBOX/1.eml', 'INBOX/2.eml']\n");
  auto entries = read_archive(out / "b.kovault", kPassword);
  ASSERT_TRUE(entries) << entries.error();
  std::vector<std::string> names;
  for (const ReadEntry& e : *entries)
    if (!e.name.ends_with("/")) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{".manifest.json", "INBOX/1.eml", "INBOX/2.eml"}));
}

// Root's file, put by root into a user's backup folder, is no user's own: packed by the user, both
// archives leave it out and name it. The user's own files of two links (a "cp -al" snapshot) are
// packed.
TEST(UnusualFilesOfRoot, RootsFileIsLeftOutForAUserAndTheUsersLinkedFilesArePacked) {
  testkit::SystemUser user("kvrootzip");
  ASSERT_TRUE(user.available()) << user.why_not();
  testkit::TempDir dir;
  fs::permissions(dir.path(), fs::perms(0755));
  const fs::path src = dir.path() / "src", out = dir.path() / "out";
  write_tree(src, {{"INBOX/1.eml", "one"}, {"INBOX/2.eml", "two"}, {".manifest.json", "{}"}});
  ASSERT_EQ(testkit::run_process({"cp", "-al", src.string(), (dir.path() / "snapshot").string()}).exit_code, 0);
  fs::create_directories(out);
  user.give_all(src);
  user.give(out);
  ASSERT_FALSE(write_file(src / "INBOX" / "3.eml", "export EDITOR=vi\n"));
  fs::permissions(src / "INBOX" / "3.eml", fs::perms(0644));
  testkit::DriverHome home;
  home.run_as(user.uid(), user.gid());
  testkit::DriverRun result = home.run({zip_call(src, out / "a.zip"), archive_call(src, out / "a.kovault")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(result.answers.size(), 2u) << result.err;
  const Json skipped = {{"count", 1}, {"names", {"INBOX/3.eml"}}};
  EXPECT_EQ(result.answers[0], (Json{{"ok", {{"skipped", skipped}}}}));
  EXPECT_EQ(result.answers[1], (Json{{"ok", {{"recoveryCode", nullptr}, {"skipped", skipped}}}}));
  EXPECT_EQ(zip_names(out / "a.zip"), "['.manifest.json', 'INBOX/1.eml', 'INBOX/2.eml']\n");
}

}  // namespace
}  // namespace korvanta
