// Setting a damaged file aside: a free name of its own, its companions along, nothing replaced, also
// on drives without links or without renames that refuse to replace.
#include "common/set_aside.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/owned_fd.hpp"
#include "testkit/must_run.hpp"
#include "testkit/removable_volume.hpp"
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

// On drives whose file system gives no file a second name (exFAT, FAT), a file kept aside while it
// still stands under its name is a copy of it under the first free name, beside an older one, and
// a repaired file then renamed over it leaves the copy as the only holder of what it held.
TEST(KeepAside, CopiesWhereTheDriveHasNoLinks) {
  for (auto format : {testkit::RemovableVolume::Format::ExFat, testkit::RemovableVolume::Format::Fat}) {
    SCOPED_TRACE(testkit::RemovableVolume::format_name(format));
    testkit::RemovableVolume drive(format);
    if (drive.machine_cannot()) KORVANTA_SKIP(drive.why_not());
    ASSERT_TRUE(drive.mounted()) << drive.why_not();
    fs::path dir = drive.path();
    std::string damaged(200000, 'd');
    ASSERT_FALSE(write_file(dir / "Gone.mbox", damaged));
    ASSERT_NE(::link((dir / "Gone.mbox").c_str(), (dir / "Gone.mbox.link").c_str()), 0) << "the drive has links";
    ASSERT_FALSE(write_file(dir / "Gone.mbox.bad", "older"));
    ASSERT_FALSE(write_file(dir / "Gone.mbox.part", "repaired"));
    OwnedFd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(folder.get(), 0);
    std::string given;
    ASSERT_FALSE(keep_aside_at(folder.get(), "Gone.mbox", given)) << drive.driver();
    EXPECT_EQ(given, "Gone.mbox.bad.1");
    EXPECT_EQ(read_file(dir / "Gone.mbox"), damaged);
    EXPECT_EQ(::renameat(folder.get(), "Gone.mbox.part", folder.get(), "Gone.mbox"), 0);
    EXPECT_EQ(read_file(dir / "Gone.mbox"), "repaired");
    EXPECT_EQ(read_file(dir / "Gone.mbox.bad.1"), damaged);
    EXPECT_EQ(read_file(dir / "Gone.mbox.bad"), "older");
  }
}

// Where RENAME_NOREPLACE is unknown (some FUSE drivers), a rename first takes the new name with an
// empty entry of its own and replaces only that: on each FUSE drive what stands at the new name is
// never replaced, a file and a folder move where nothing stands, and a move refused leaves nothing.
TEST(RenameOverReserved, NeverReplacesOnAFuseDrive) {
  for (auto format : {testkit::RemovableVolume::Format::ExFat, testkit::RemovableVolume::Format::Fat,
                      testkit::RemovableVolume::Format::Ntfs}) {
    SCOPED_TRACE(testkit::RemovableVolume::format_name(format));
    testkit::RemovableVolume drive(format);
    if (drive.machine_cannot()) KORVANTA_SKIP(drive.why_not());
    ASSERT_TRUE(drive.mounted()) << drive.why_not();
    fs::path dir = drive.path();
    OwnedFd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(folder.get(), 0);
    ASSERT_FALSE(write_file(dir / "new", "new"));
    ASSERT_FALSE(write_file(dir / "kept", "kept"));
    fs::create_directories(dir / "full" / "inside");
    fs::create_directory(dir / "moved");
    EXPECT_EQ(rename_over_reserved(folder.get(), "new", folder.get(), "kept"), std::errc::file_exists);
    EXPECT_EQ(rename_over_reserved(folder.get(), "moved", folder.get(), "full"), std::errc::file_exists);
    EXPECT_EQ(read_file(dir / "kept"), "kept");
    EXPECT_TRUE(fs::exists(dir / "full" / "inside"));
    EXPECT_FALSE(rename_over_reserved(folder.get(), "new", folder.get(), "placed")) << drive.driver();
    EXPECT_EQ(read_file(dir / "placed"), "new");
    EXPECT_FALSE(fs::exists(dir / "new"));
    EXPECT_FALSE(rename_over_reserved(folder.get(), "moved", folder.get(), "folder")) << drive.driver();
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_FALSE(fs::exists(dir / "moved"));
  }
}

}  // namespace
}  // namespace korvanta
