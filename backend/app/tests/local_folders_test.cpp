// open_folder and path_exists through the command driver, with a fake default handler.
#include "app/local_folders.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "testkit/driver_home.hpp"
#include "testkit/fake_default_handler.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;
using testkit::DriverHome;
using testkit::FakeDefaultHandler;

const std::string kRefused = "This folder is a program or an installer and is not opened.";

void touch(const fs::path& file) { std::ofstream(file) << "x"; }

}  // namespace

TEST(OpenFolder, OpensFoldersAndRefusesProgramsAndInstallers) {
  DriverHome home;
  FakeDefaultHandler handler(home.data_home(), home.config_home(), {"inode/directory"});
  fs::path t = home.root() / "folders";
  for (const char* name : {"Setup.EXE", "tools.exe.old", "backup-2026.app", "backup-mail.app/Contents",
                           "archive-x.pkg", "backup-plain/Contents", "Tool.app", "Setup.P\u212AG", "Run.command"})
    fs::create_directories(t / name);
  touch(t / "archive-x.pkg" / "Contents");
  touch(t / "notes.txt");
  fs::create_directory_symlink(t / "Tool.app", t / "harmless");
  fs::create_directory_symlink(t / "backup-plain", t / "shortcut");

  struct Case {
    fs::path path;
    std::string error;  // empty: opened
    fs::path seen = {};  // what the handler is given, when not the path itself
  } cases[] = {
      {t / "Setup.EXE", kRefused},
      {t / "Setup.EXE/", kRefused},
      {t / "Setup.P\u212AG", kRefused},  // KELVIN SIGN lower-cases to "k"
      {t / "Run.command", kRefused},
      {t / "tools.exe.old", ""},
      {t / "backup-2026.app", ""},
      {t / "backup-mail.app", kRefused},
      {t / "archive-x.pkg", kRefused},
      {t / "backup-plain", ""},
      {t / "harmless", kRefused},
      {t / "shortcut", ""},
      {t / "Tool.app" / "..", "", t},  // the desktop's file address drops the ".." itself
      {"/", ""},
      {t / "missing", "Folder not found: " + (t / "missing").string()},
      {t / "notes.txt", "Folder not found: " + (t / "notes.txt").string()},
  };
  std::vector<Json> calls;
  for (const auto& c : cases) calls.push_back(driver_call("open_folder", {{"path", c.path.string()}}));
  auto run = home.run(calls, {}, handler.environment());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.answers.size(), std::size(cases));
  std::vector<std::string> opened;
  for (size_t i = 0; i < std::size(cases); ++i) {
    Json expected = cases[i].error.empty() ? Json{{"ok", nullptr}} : Json{{"error", cases[i].error}};
    EXPECT_EQ(run.answers[i], expected) << cases[i].path;
    if (cases[i].error.empty()) opened.push_back((cases[i].seen.empty() ? cases[i].path : cases[i].seen).string());
  }
  auto received = handler.received(opened.size());
  std::sort(received.begin(), received.end());
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(received, opened);  // the paths as given, links not resolved
}

TEST(OpenFolder, ReportsWhenNoHandlerTakesTheFolder) {
  DriverHome home;
  FakeDefaultHandler handler(home.data_home(), home.config_home(), {"x-scheme-handler/https"});
  auto run = home.run({driver_call("open_folder", {{"path", home.root().string()}})}, {}, handler.environment());
  ASSERT_EQ(run.answers.size(), 1u) << run.err;
  std::string error = run.answers[0].value("error", "");
  EXPECT_TRUE(error.starts_with("Could not open folder: ")) << run.answers[0];
}

TEST(PathExists, AnswersForAbsolutePathsOnly) {
  DriverHome home;
  fs::path t = home.root();
  touch(t / "file");
  fs::create_symlink(t / "file", t / "link");
  fs::create_symlink(t / "nothing", t / "dangling");
  struct Case {
    std::string path;
    bool exists;
  } cases[] = {
      {(t / "file").string(), true}, {(t / "link").string(), true},      {t.string(), true},
      {(t / "dangling").string(), false}, {(t / "missing").string(), false}, {".", false},
      {"tests", false},               {"", false},
  };
  std::vector<Json> calls;
  for (const auto& c : cases) calls.push_back(driver_call("path_exists", {{"path", c.path}}, "explorer"));
  auto run = home.run(calls);
  ASSERT_EQ(run.answers.size(), std::size(cases)) << run.err;
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(run.answers[i], (Json{{"ok", cases[i].exists}})) << cases[i].path;
}

}  // namespace korvanta
