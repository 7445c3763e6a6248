// Backups run by a local user other than root (korvanta-invoke with the user's ids) from a Dovecot
// of 51 messages. A backup folder root made open to all ("mkdir -m 0777"), or root's lock file in
// the user's backup folder, is refused by the check and the run alike, naming root; the user's own
// backup folder in root's shared 1777 folder is used. On a stick mounted for the user (every file
// 0777, chmod changing nothing) the check finds nothing to refuse and the run saves every message,
// saying the drive keeps no permissions; a stick root mounted, root's, is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/file_io.hpp"
#include "job_mailbox.hpp"
#include "testkit/account_json.hpp"
#include "testkit/bench_mail.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/must_run.hpp"
#include "testkit/removable_volume.hpp"
#include "testkit/system_user.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;
using testkit::RemovableVolume;

constexpr int kMessages = 51;

testkit::Dovecot& server() {
  static std::unique_ptr<testkit::Dovecot> d = [] {
    testkit::DovecotOptions options;
    options.users = {jobtest::mail_user("erin")};
    auto s = std::make_unique<testkit::Dovecot>(options);
    testkit::seed_bench_mailbox(*s, "erin", kMessages, 1500, 3);
    return s;
  }();
  return *d;
}

Json account() { return testkit::account_json(jobtest::plain_account(server(), "erin")); }

Json local(const fs::path& folder) { return {{"folderPath", folder.string()}, {"format", "eml"}, {"freshFolder", false}}; }

fs::path backup_folder(const fs::path& destination) { return destination / "backup-erin@example.org-eml"; }

// What the user met: the check's report, the start's answer and, for a run that started, how it
// finished.
struct UserRun {
  Json check, start, finished;
};

// The check and the start, and when `started` the wait for the run's end.
UserRun back_up_as(const testkit::SystemUser& user, const fs::path& destination, bool started = true) {
  testkit::DriverHome home;
  home.run_as(user.uid(), user.gid());
  Json request = {{"source", account()}, {"destination", nullptr}, {"localDestination", local(destination)},
                  {"jobType", "backup"}};
  Json start = request;
  start["options"] = jobtest::options_json();
  Json wait = {{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 120000}}}};
  std::vector<Json> calls = {driver_call("run_preflight", request), driver_call("start_job", start)};
  if (started) calls.push_back(wait);
  auto r = home.run(calls);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.answers.size(), calls.size()) << r.err;
  if (r.answers.size() != calls.size()) return {};
  return {r.answers[0].value("ok", Json()), r.answers[1], started ? r.answers[2].value("ok", Json()) : Json()};
}

std::string roots(const testkit::SystemUser& user) {
  return ": owned by user 0 (root), not by user " + std::to_string(user.uid()) + " (" + user.name() +
         ") who runs the program";
}

int eml_files(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".eml") ++count;
  return count;
}

// The run saved every message and its check found the copy whole.
void expect_saved_all(const UserRun& run, const fs::path& destination) {
  EXPECT_EQ(run.check["blockers"], Json::array()) << run.check;
  EXPECT_TRUE(run.start.contains("ok")) << run.start;
  EXPECT_EQ(run.finished["processedMessages"], kMessages) << run.finished;
  EXPECT_EQ(run.finished["copiedMessages"], kMessages) << run.finished;
  EXPECT_EQ(run.finished["verification"]["status"], "complete") << run.finished["verification"];
  EXPECT_EQ(eml_files(backup_folder(destination)), kMessages);
}

// The check names what is root's, and the run stops at it, saving nothing.
void expect_refused(const UserRun& run, const fs::path& destination, const fs::path& roots_entry,
                    const testkit::SystemUser& user) {
  EXPECT_EQ(run.check["blockers"], (Json{"The backup folder \"" + backup_folder(destination).string() +
                                         "\" holds what a backup writes into only when it is yours alone:\n" +
                                         roots_entry.string() + roots(user)}));
  EXPECT_TRUE(run.start.contains("ok")) << run.start;  // the start looks only at what it can write
  ASSERT_EQ(run.finished["errors"].size(), 1u) << run.finished;
  const std::string error = run.finished["errors"][0];
  EXPECT_TRUE(error.starts_with("Failed to create output directory: ")) << error;
  EXPECT_TRUE(error.ends_with(roots_entry.string() + roots(user))) << error;
  EXPECT_EQ(eml_files(backup_folder(destination)), 0);
}

TEST(UsersDestination, RootsFolderOrLockIsRefusedAndTheUsersFolderInAShared1777OneIsUsed) {
  testkit::SystemUser user("kvbackuser");
  ASSERT_TRUE(user.available()) << user.why_not();
  testkit::TempDir dir;
  fs::permissions(dir.path(), fs::perms::all | fs::perms::sticky_bit);
  // Made by root with "mkdir -m 0777" in the user's destination folder.
  const fs::path with_roots_folder = dir.path() / "roots";
  fs::create_directories(backup_folder(with_roots_folder));
  fs::permissions(backup_folder(with_roots_folder), fs::perms::all);
  user.give(with_roots_folder);
  expect_refused(back_up_as(user, with_roots_folder), with_roots_folder, backup_folder(with_roots_folder), user);

  const fs::path with_roots_lock = dir.path() / "lock", lock = backup_folder(with_roots_lock) / ".backup.lock";
  fs::create_directories(backup_folder(with_roots_lock));
  ASSERT_FALSE(write_file(lock, ""));
  fs::permissions(lock, fs::perms(0644));
  user.give(with_roots_lock);
  user.give(backup_folder(with_roots_lock));
  expect_refused(back_up_as(user, with_roots_lock), with_roots_lock, lock, user);

  // The user's own setup: the destination is root's shared 1777 folder, as /tmp is.
  expect_saved_all(back_up_as(user, dir.path()), dir.path());
}

TEST(UsersDestination, AStickMountedForTheUserIsTheUsersAndRootsStickIsNot) {
  testkit::SystemUser user("kvstick");
  ASSERT_TRUE(user.available()) << user.why_not();
  for (RemovableVolume::Format format :
       {RemovableVolume::Format::ExFat, RemovableVolume::Format::Ntfs, RemovableVolume::Format::Fat}) {
    SCOPED_TRACE(RemovableVolume::format_name(format));
    RemovableVolume stick(format, user.uid(), user.gid());
    if (stick.machine_cannot()) KORVANTA_SKIP(stick.why_not());
    ASSERT_TRUE(stick.mounted()) << stick.why_not();
    UserRun run = back_up_as(user, stick.path());
    expect_saved_all(run, stick.path());
    bool said = false;
    for (const Json& line : run.finished["logLines"])
      said = said || line.get<std::string>().starts_with("The drive holding \"" + backup_folder(stick.path()).string() +
                                                         "\" keeps no permissions (");
    EXPECT_TRUE(said) << run.finished["logLines"] << " " << stick.driver();
    UserRun again = back_up_as(user, stick.path());  // the second check agrees with the first
    EXPECT_EQ(again.check["blockers"], Json::array()) << again.check;
    EXPECT_EQ(again.finished["verification"]["status"], "complete") << again.finished;
  }
  RemovableVolume roots_stick(RemovableVolume::Format::ExFat);
  if (roots_stick.machine_cannot()) KORVANTA_SKIP(roots_stick.why_not());
  ASSERT_TRUE(roots_stick.mounted()) << roots_stick.why_not();
  UserRun refused = back_up_as(user, roots_stick.path(), false);
  EXPECT_EQ(refused.check["blockers"], (Json{"The backup folder \"" + roots_stick.path().string() +
                                             "\" cannot hold a backup of yours alone: what is made there is" +
                                             roots(user).substr(1) + ". Please choose another folder."}));
  EXPECT_EQ(refused.start, (Json{{"error", refused.check["blockers"][0]}}));
  EXPECT_TRUE(fs::is_empty(roots_stick.path()));
}

}  // namespace
}  // namespace korvanta
