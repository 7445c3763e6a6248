// Paths picked in the shell's dialogs: a file admits only itself, a folder its whole subtree.
#include <gtest/gtest.h>

#include "desktop/path_grants.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

TEST(PathGrants, FilesAndFolders) {
  testkit::TempDir dir;
  auto base = dir.path();
  std::filesystem::create_directories(base / "picked");
  PathGrants grants;
  grants.grant_file(base / "save" / "report.txt");
  grants.grant_folder(base / "picked");
  struct Case {
    std::filesystem::path path;
    bool admitted;
  } cases[] = {
      {base / "save" / "report.txt", true},
      {base / "save" / "." / "report.txt", true},
      {base / "save" / "other.txt", false},
      {base / "picked" / "deep" / "x.txt", true},
      {base / "picked" / ".." / "x.txt", false},
      {"save/report.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(grants.admits(c.path), c.admitted) << c.path;
}

}  // namespace
}  // namespace korvanta
