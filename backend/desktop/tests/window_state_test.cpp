// The window-state file: kept between runs, never for a label on the deny list, and a damaged
// file or record restores nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "desktop/drag_drop.hpp"
#include "desktop/window_state.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

// The directory "data" does not exist yet, so this also relies on save() creating the parent
// folder.
TEST(WindowStateStore, RestoresWhatTheLastRunSaved) {
  testkit::TempDir dir;
  auto file = dir.path() / "data" / "window-state.json";
  {
    // The first store lives in its own scope, so what the second one knows can only have come from
    // the file.
    WindowStateStore store(file, {"print"});
    store.remember("main", {10, 20, 1000, 700, false, true, true, false});
    store.remember("print", {0, 0, 900, 700, false, true, true, false});
    store.save();
  }
  WindowStateStore next(file, {"print"});
  auto main = next.restore("main");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->x, 10);
  EXPECT_EQ(main->width, 1000);
  EXPECT_EQ(main->height, 700);
  EXPECT_FALSE(next.restore("print"));
  EXPECT_FALSE(next.restore("explorer"));
  // The raw text is searched because restore("print") would be empty through the second store's
  // own deny list even if the record had been written.
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("print"), std::string::npos);
}

TEST(WindowStateStore, DamagedFilesRestoreNothing) {
  testkit::TempDir dir;
  auto file = dir.path() / "window-state.json";
  // In order: no JSON, JSON that is no object, a record with members missing, a width of 0, and a
  // width of 1e20, which parses as a floating-point number and so is no integer member.
  for (const char* text : {"not json", "[1,2]", R"({"main":{"x":1}})", R"({"main":{"x":0,"y":0,"width":0,"height":5,)"
                                                                        R"("maximized":false,"visible":true,"decorated":true,"fullscreen":false}})",
                           R"({"main":{"x":0,"y":0,"width":1e20,"height":5,"maximized":false,"visible":true,)"
                           R"("decorated":true,"fullscreen":false}})"}) {
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // store reads it.
    std::ofstream(file) << text;
    EXPECT_FALSE(WindowStateStore(file, {}).restore("main")) << text;
  }
}

TEST(WindowStateStore, APipeOrAHugeFileInItsPlaceRestoresNothingAndDoesNotWait) {
  testkit::TempDir dir;
  auto pipe = dir.path() / "pipe.json";
  // Nothing ever writes to this pipe, so a plain blocking open for reading would wait forever.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto huge = dir.path() / "huge.json";
  // The record itself is valid and trailing spaces are legal JSON, so only the size can refuse it:
  // 70 KiB of padding against a limit of 64 KiB.
  std::ofstream(huge) << R"({"main":{"x":0,"y":0,"width":800,"height":600,"maximized":false,"visible":true,)"
                      << R"("decorated":true,"fullscreen":false}})" << std::string(70 * 1024, ' ');
  for (const auto& file : {pipe, huge}) {
    std::promise<bool> restored;
    auto answer = restored.get_future();
    // Detached: a reader stuck on the pipe must not keep the test from failing.
    std::thread([&restored, file] { restored.set_value(WindowStateStore(file, {}).restore("main").has_value()); }).detach();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready) << file;
    EXPECT_FALSE(answer.get()) << file;
  }
}

TEST(WindowState, OnlyAStateOnAScreenIsApplied) {
  // The screens stand side by side: the second covers x from 1920 to 3200 and is 56 pixels shorter
  // than the first.
  const std::vector<ScreenArea> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    WindowState state;
    bool applied;
  };
  // A window needs 64 by 32 visible pixels on one screen. At x = 3160 only 3200 - 3160 = 40
  // columns remain, so it fails; the 20 by 20 window needs just its own 20 by 20. The last case
  // ends at 2147485000, past INT_MAX, which is why the overlap is computed in 64 bits.
  const Case cases[] = {
      {"inside the first screen", {100, 100, 800, 600}, true},
      {"on the second screen", {2000, 100, 800, 600}, true},
      {"half over the left edge", {-400, 100, 800, 600}, true},
      {"only a 40 pixel strip on the right", {1880 + 1280, 100, 800, 600}, false},
      {"far off every screen", {100000, 100000, 800, 600}, false},
      {"far off to the top left", {-50000, -50000, 800, 600}, false},
      {"below the second screen, beside the first", {2000, 1050, 800, 600}, false},
      {"a small window wholly inside", {10, 10, 20, 20}, true},
      {"beyond the range of int once added", {2147483000, 0, 2000, 600}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(lies_on_a_screen(c.state, screens), c.applied) << c.what;
  EXPECT_FALSE(lies_on_a_screen({0, 0, 800, 600}, {})) << "no screen";
}

TEST(DragAndDrop, PathsOfAUriList) {
  // The comment line, the blank line and the https entry yield no path, %20 is decoded to a space,
  // and the last line may end in a bare newline.
  auto paths = paths_from_uri_list("# a comment\r\nfile:///tmp/a%20b.eml\r\nhttps://example.com/x\r\n\r\nfile:///home/u/Mail\n");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], "/tmp/a b.eml");
  EXPECT_EQ(paths[1], "/home/u/Mail");
}

}  // namespace
}  // namespace korvanta
