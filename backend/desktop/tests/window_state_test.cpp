// The window-state file: kept between runs, never for a label on the deny list, and a damaged
// file or record restores nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "desktop/drag_drop.hpp"
#include "desktop/window_state.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

TEST(WindowStateStore, RestoresWhatTheLastRunSaved) {
  testkit::TempDir dir;
  auto file = dir.path() / "data" / "window-state.json";
  {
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
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("print"), std::string::npos);
}

TEST(WindowStateStore, DamagedFilesRestoreNothing) {
  testkit::TempDir dir;
  auto file = dir.path() / "window-state.json";
  for (const char* text : {"not json", "[1,2]", R"({"main":{"x":1}})", R"({"main":{"x":0,"y":0,"width":0,"height":5,)"
                                                                        R"("maximized":false,"visible":true,"decorated":true,"fullscreen":false}})"}) {
    std::ofstream(file) << text;
    EXPECT_FALSE(WindowStateStore(file, {}).restore("main")) << text;
  }
}

TEST(DragAndDrop, PathsOfAUriList) {
  auto paths = paths_from_uri_list("# a comment\r\nfile:///tmp/a%20b.eml\r\nhttps://example.com/x\r\n\r\nfile:///home/u/Mail\n");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], "/tmp/a b.eml");
  EXPECT_EQ(paths[1], "/home/u/Mail");
}

}  // namespace
}  // namespace korvanta
