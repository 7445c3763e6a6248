// Setting a damaged file aside: a free name of its own, its companions along, nothing replaced.
#include "common/set_aside.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "common/file_io.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

TEST(SetAside, TakesTheFirstNameFreeForTheFileAndItsCompanions) {
  testkit::TempDir dir;
  auto file = dir.path() / "store.db";
  std::ofstream(dir.path() / "store.db.bad") << "older";
  std::ofstream(dir.path() / "store.db.bad.1-wal") << "older log";  // takes .bad.1 for a file with a log
  std::ofstream(file) << "damaged";
  std::ofstream(file.string() + "-wal") << "its log";
  auto kept = set_aside(file, {"-wal", "-shm"});
  ASSERT_TRUE(kept) << kept.error();
  EXPECT_EQ(*kept, dir.path() / "store.db.bad.2");
  EXPECT_EQ(read_file(*kept), "damaged");
  EXPECT_EQ(read_file(dir.path() / "store.db.bad.2-wal"), "its log");
  EXPECT_FALSE(entry_exists(dir.path() / "store.db.bad.2-shm"));
  EXPECT_EQ(read_file(dir.path() / "store.db.bad"), "older");
  EXPECT_EQ(read_file(dir.path() / "store.db.bad.1-wal"), "older log");
  EXPECT_FALSE(entry_exists(file));
  EXPECT_FALSE(entry_exists(file.string() + "-wal"));
}

TEST(SetAside, AnythingInThePlaceMovesAndAMissingOneIsAFailureNamingIt) {
  testkit::TempDir dir;
  fs::create_directory(dir.path() / "folder");
  fs::create_symlink("nowhere", dir.path() / "link");
  EXPECT_EQ(*set_aside(dir.path() / "folder"), dir.path() / "folder.bad");
  EXPECT_EQ(*set_aside(dir.path() / "link"), dir.path() / "link.bad");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.bad"));
  auto missing = set_aside(dir.path() / "missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.failure().kind, FailureKind::ReadFailed);
  EXPECT_NE(missing.failure().text.find((dir.path() / "missing").string()), std::string::npos)
      << missing.failure().text;
}

}  // namespace
}  // namespace korvanta
