// The windows the desktop layer builds are the records of the built-in configuration.
#include <gtest/gtest.h>

#include "config/app_context.hpp"
#include "desktop/window_setup.hpp"

namespace korvanta {
namespace {

// Compares against the record itself rather than literal values, so the built-in configuration can
// change its numbers without breaking this test.
TEST(WindowSpec, TheMainWindowIsBuiltFromItsRecord) {
  auto context = build_app_context({});
  const WindowConfig* main = context.window("main");
  ASSERT_NE(main, nullptr);
  WindowSpec spec = window_spec_of(*main);
  EXPECT_EQ(spec.label, main->label);
  EXPECT_EQ(spec.page, main->page);
  EXPECT_EQ(spec.title, main->title);
  EXPECT_EQ(spec.size.width, main->size.width);
  EXPECT_EQ(spec.size.height, main->size.height);
  // Both limits must be present before they are dereferenced below, so a missing one ends the test
  // here.
  ASSERT_TRUE(spec.min_size && spec.max_size);
  EXPECT_EQ(spec.min_size->width, main->min_size->width);
  EXPECT_EQ(spec.min_size->height, main->min_size->height);
  EXPECT_EQ(spec.max_size->width, main->max_size->width);
  EXPECT_EQ(spec.max_size->height, main->max_size->height);
  EXPECT_EQ(spec.resizable, main->resizable);
  EXPECT_EQ(spec.visible, main->visible);
  EXPECT_EQ(spec.centered, main->centered);
}

// The record is filled in by hand because it has to lack both limits: they must come out as empty
// optionals, not as a limit of 0 by 0.
TEST(WindowSpec, AWindowWithoutLimitsGetsNone) {
  WindowConfig record;
  record.label = "other";
  record.size = {300, 200};
  record.resizable = false;
  record.visible = false;
  WindowSpec spec = window_spec_of(record);
  EXPECT_FALSE(spec.min_size);
  EXPECT_FALSE(spec.max_size);
  EXPECT_FALSE(spec.resizable);
  EXPECT_FALSE(spec.visible);
}

}  // namespace
}  // namespace korvanta
