// Quit confirmation, exit clean-up, second starts and window drops, against a recording desktop.
#include "app/quit.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <thread>

#include "app/app.hpp"
#include "app/opened_files.hpp"
#include "migration/exit_cleanup.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/recording_desktop.hpp"
#include "testkit/sleeping_child.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;
using testkit::DriverHome;
using testkit::RecordingDesktop;
using testkit::SleepingChild;
using testkit::TempDir;

void touch(const fs::path& file) { std::ofstream(file) << "x"; }

struct QuitFixture : testing::Test {
  RecordingDesktop desktop;
  App app{desktop};
};

}  // namespace

TEST_F(QuitFixture, ConfirmationIsNeededWhileAJobRunsOrWorkIsUnsaved) {
  struct Case {
    bool running, unsaved, confirmed, expected;
  } cases[] = {
      {false, false, false, false}, {true, false, false, true}, {false, true, false, true},
      {true, true, false, true},    {true, true, true, false},  {false, true, true, false},
  };
  for (const auto& c : cases) {
    RecordingDesktop local;
    App each(local);
    each.jobs().job()->running = c.running;
    each.quit().unsaved_job->store(c.unsaved);
    each.quit().quit_confirmed->store(c.confirmed);
    EXPECT_EQ(should_confirm_quit(each), c.expected);
    auto events = local.events();
    if (c.expected) {
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].name, "quit-requested");
      EXPECT_EQ(events[0].payload, Json(c.running));
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST_F(QuitFixture, ConfirmQuitAsksForExitCodeZero) {
  set_unsaved_job(app.quit(), true);
  EXPECT_TRUE(should_confirm_quit(app));
  EXPECT_EQ(confirm_quit(app.quit(), desktop), Json(nullptr));
  EXPECT_EQ(desktop.exit_requests(), std::vector<int>{0});
  app.jobs().job()->running = true;
  EXPECT_FALSE(should_confirm_quit(app));
}

TEST(ConfirmQuit, EndsTheDriverWithCodeZeroAfterItsAnswer) {
  DriverHome home;
  auto run = home.run({driver_call("set_unsaved_job", {{"unsaved", true}}), driver_call("confirm_quit"),
                       driver_call("db_load_history")});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.answers, (std::vector<Json>{{{"ok", nullptr}}, {{"ok", nullptr}}}));
}

TEST_F(QuitFixture, ExitCleanUpStopsTheJobEndsItsChildAndDeletesRegisteredFiles) {
  TempDir dir;
  touch(dir.path() / "token-a");
  touch(dir.path() / "token-b");
  touch(dir.path() / "kept");
  fs::create_directories(dir.path() / "folder");
  register_exit_cleanup(app.exit_cleanup(), {dir.path() / "token-a", dir.path() / "gone", dir.path() / "folder"});
  register_exit_cleanup(app.exit_cleanup(), {dir.path() / "token-b"});
  auto job = app.jobs().job();
  auto* child = new SleepingChild;
  job->child_slot.child.reset(child);

  run_exit_cleanup(app);

  EXPECT_TRUE(job->stop_requested->load());
  EXPECT_EQ(child->collect(), SIGKILL);
  EXPECT_FALSE(fs::exists(dir.path() / "token-a"));
  EXPECT_FALSE(fs::exists(dir.path() / "token-b"));
  EXPECT_TRUE(fs::exists(dir.path() / "kept"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));  // entries are deleted as files only
  EXPECT_TRUE(app.exit_cleanup()->paths.empty());
}

TEST_F(QuitFixture, ExitCleanUpLeavesAChildWhoseSlotStaysBusy) {
  TempDir dir;
  touch(dir.path() / "token");
  register_exit_cleanup(app.exit_cleanup(), {dir.path() / "token"});
  auto job = app.jobs().job();
  auto* child = new SleepingChild;
  job->child_slot.child.reset(child);
  std::unique_lock busy(job->child_slot.mutex);

  auto started = std::chrono::steady_clock::now();
  run_exit_cleanup(app);
  auto waited = std::chrono::steady_clock::now() - started;

  EXPECT_GE(waited, std::chrono::milliseconds(450));
  EXPECT_TRUE(child->alive());
  EXPECT_FALSE(fs::exists(dir.path() / "token"));
  busy.unlock();
}

TEST_F(QuitFixture, ExitCleanUpWithAnEmptyChildSlotOnlyDeletesFiles) {
  TempDir dir;
  touch(dir.path() / "token");
  register_exit_cleanup(app.exit_cleanup(), {dir.path() / "token"});
  run_exit_cleanup(app);
  EXPECT_FALSE(fs::exists(dir.path() / "token"));
  EXPECT_TRUE(app.jobs().job()->stop_requested->load());
}

TEST_F(QuitFixture, ASecondStartHandsOverItsArchives) {
  TempDir dir;
  fs::create_directories(dir.path() / "there" / "sub");
  touch(dir.path() / "there" / "sub" / "Mail.KoVault");
  touch(dir.path() / "absolute.kovault");
  std::string absolute = (dir.path() / "absolute.kovault").string();

  handle_second_instance(app, {"/usr/bin/korvanta", "sub/Mail.KoVault", absolute, "sub/none.kovault"},
                         dir.path() / "there");
  handle_second_instance(app, {"/usr/bin/korvanta", "--flag"}, dir.path() / "there");
  // Without a working folder a relative path names nothing.
  handle_second_instance(app, {"korvanta", "sub/Mail.KoVault"}, "");

  std::vector<std::string> forward = {"unminimize main", "focus main"};
  EXPECT_EQ(desktop.window_requests(), (std::vector<std::string>{forward[0], forward[1], forward[0], forward[1],
                                                                  forward[0], forward[1]}));
  EXPECT_EQ(desktop.events().size(), 1u);
  EXPECT_EQ(take_opened_files(app),
            (std::vector<std::string>{(dir.path() / "there" / "sub/Mail.KoVault").string(), absolute}));
  EXPECT_TRUE(take_opened_files(app).empty());
}

TEST_F(QuitFixture, DropsOnMainAndExplorerJoinTheExplorerRoots) {
  TempDir dir;
  fs::create_directories(dir.path() / "mail");
  touch(dir.path() / "one.eml");
  fs::create_symlink(dir.path() / "mail", dir.path() / "link");
  auto real = fs::canonical(dir.path());
  handle_file_drop(app, "print", {dir.path() / "one.eml"});
  handle_file_drop(app, "main", {dir.path() / "mail", dir.path() / "one.eml", dir.path() / "missing"});
  handle_file_drop(app, "explorer", {dir.path() / "link", dir.path() / "mail/"});
  handle_file_drop(app, "Main", {dir.path()});
  EXPECT_EQ(app.explorer().allowed_roots, (std::vector<fs::path>{real / "mail", real / "one.eml"}));
}

}  // namespace korvanta
