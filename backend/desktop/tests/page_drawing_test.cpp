// WebKit draws on the CPU where no GPU render node exists (the explorer without its compositor),
// and a choice of the user's own stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "desktop/page_drawing.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

constexpr const char* kSetting = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

TEST(PageDrawing, DrawsOnTheCpuOnlyWithoutARenderNode) {
  testkit::TempDir dir;
  auto dri = dir.path() / "dri";
  EXPECT_FALSE(has_render_node(dri));  // no such folder
  std::filesystem::create_directories(dri);
  // A card node alone does not count as a render node.
  std::ofstream(dri / "card0").put('\0');
  EXPECT_FALSE(has_render_node(dri));
  // Cleared first, because a value from the surrounding environment would be kept and hide the
  // choice under test.
  unsetenv(kSetting);
  choose_page_drawing(dri);
  ASSERT_NE(std::getenv(kSetting), nullptr);
  EXPECT_STREQ(std::getenv(kSetting), "1");

  std::ofstream(dri / "renderD128").put('\0');
  EXPECT_TRUE(has_render_node(dri));
  // Removes the value set by the first half, so the check below shows that nothing is set when a
  // render node exists.
  unsetenv(kSetting);
  choose_page_drawing(dri);
  EXPECT_EQ(std::getenv(kSetting), nullptr);
}

// Both conditions must hold: the label is explorer and the folder has no render node. Adding
// renderD128 turns the answer for explorer to false as well.
TEST(PageDrawing, OnlyTheExplorerDrawsWithoutTheCompositorAndOnlyWithoutARenderNode) {
  testkit::TempDir dir;
  auto dri = dir.path() / "dri";
  std::filesystem::create_directories(dri);
  std::ofstream(dri / "card0").put('\0');
  for (const char* label : {"main", "print", "explorer"})
    EXPECT_EQ(draws_without_compositor(label, dri), std::string_view(label) == "explorer") << label;
  std::ofstream(dri / "renderD128").put('\0');
  for (const char* label : {"main", "print", "explorer"}) EXPECT_FALSE(draws_without_compositor(label, dri)) << label;
}

TEST(PageDrawing, KeepsTheUsersOwnChoice) {
  testkit::TempDir dir;
  setenv(kSetting, "0", 1);
  // The folder does not exist, so without the user's value this call would set 1.
  choose_page_drawing(dir.path() / "none");
  EXPECT_STREQ(std::getenv(kSetting), "0");
  // The environment belongs to the whole process, so the value is removed for the tests that
  // follow.
  unsetenv(kSetting);
}

}  // namespace
}  // namespace korvanta
