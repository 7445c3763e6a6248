#include <gtest/gtest.h>

#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

TEST(DiskSpace, AsksTheNearestExistingFolderAndFormatsTheFullDiskText) {
  testkit::TempDir dir;
  auto here = available_space(dir.path());
  ASSERT_TRUE(here);
  EXPECT_GT(*available_space(dir.path() / "not" / "there"), 0u);
  std::string text = failure_text(disk_full_failure(dir.path() / "x"));
  EXPECT_TRUE(text.starts_with("DISK_FULL:" + (dir.path() / "x").string() + "|"));
  EXPECT_NE(text.back(), '|');
  EXPECT_TRUE(is_disk_full(std::error_code(ENOSPC, std::generic_category())));
  EXPECT_TRUE(is_disk_full(std::error_code(EDQUOT, std::system_category())));
  EXPECT_FALSE(is_disk_full(std::error_code(EACCES, std::generic_category())));
}

}  // namespace
}  // namespace korvanta
