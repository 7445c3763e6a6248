// The archive writer on a full disk and with files that change while they are copied: nothing of
// the attempt stays, an older archive keeps its bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include "archive_test_support.hpp"
#include "archives/age_archive_writer.hpp"
#include "archives/archive_test_hooks.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/appended_file.hpp"
#include "testkit/must_run.hpp"
#include "testkit/small_volume.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

TEST(AgeArchiveDisk, AFullDiskFailsWithItsFreeSpaceAndKeepsTheOlderArchive) {
  testkit::SmallVolume volume(testkit::SmallVolume::Kind::Tmpfs, 2);
  if (!volume.available()) KORVANTA_SKIP(volume.why_not());
  testkit::TempDir dir;
  write_tree(dir.path() / "src", {{"INBOX/1.eml", random_text(8 << 20)}});
  fs::path archive = volume.path() / "Mail.kovault";
  ASSERT_FALSE(write_file(archive, "an older archive"));
  const std::string before = sha256_hex(*read_file(archive));
  auto written = write_age_archive(dir.path() / "src", archive, "password", 0);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.failure().kind, FailureKind::DiskFull);
  const std::string text = failure_text(written.failure());
  const std::string prefix = "DISK_FULL:" + volume.path().string() + "|";
  ASSERT_TRUE(text.starts_with(prefix)) << text;
  EXPECT_EQ(text.find_first_not_of("0123456789", prefix.size()), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(volume.path() / "Mail.kovault.part"));
  EXPECT_EQ(sha256_hex(*read_file(archive)), before);
}

// A file that changes between its header and its copy fails the archive instead of misaligning it.
TEST(AgeArchiveDisk, AFileThatChangesDuringItsCopyFails) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    std::string text;
  } cases[] = {
      {"grown", [](const fs::path& p) { ASSERT_FALSE(testkit::append_to_file(p, "more")); },
       "Add INBOX/1.eml: the file grew while it was copied"},
      {"shrunk", [](const fs::path& p) { fs::resize_file(p, 10); },
       "Add INBOX/1.eml: the file became shorter while it was copied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::TempDir dir;
    write_tree(dir.path() / "src", {{"A.eml", "a"}, {"INBOX/1.eml", random_text(100000)}});
    archive_test_hooks().before_copy = [&](const fs::path& file) {
      if (file.filename() == "1.eml") c.change(file);
    };
    auto written = write_age_archive(dir.path() / "src", dir.path() / "Mail.kovault", "password", 0);
    archive_test_hooks().before_copy = nullptr;
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), c.text);
    EXPECT_FALSE(fs::exists(dir.path() / "Mail.kovault.part"));
    EXPECT_FALSE(fs::exists(dir.path() / "Mail.kovault"));
  }
}

TEST(AgeArchiveDisk, ALeftoverPartIsReplacedAndAnEmptyFolderGivesJustTheEndBlocks) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", {{".uidvalidity", "1"}});
  ASSERT_FALSE(write_file(dir.path() / "Mail.kovault.part", "left over from a run that was cut off"));
  ASSERT_TRUE(write_age_archive(dir.path() / "src", dir.path() / "Mail.kovault", "password", 0).ok());
  EXPECT_FALSE(fs::exists(dir.path() / "Mail.kovault.part"));
  Expected<std::vector<ReadEntry>> entries = read_archive(dir.path() / "Mail.kovault", "password");
  ASSERT_TRUE(entries.ok()) << entries.error();
  EXPECT_TRUE(entries->empty());
  EXPECT_EQ(write_age_archive(dir.path() / "missing", dir.path() / "M.kovault", "password", 0).error(),
            "Read dir: No such file or directory");
}

}  // namespace
}  // namespace korvanta
