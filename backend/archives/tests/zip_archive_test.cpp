#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <random>
#include <regex>

#include "archives/zip_archive.hpp"
#include "archives/zip_pack.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/file_io.hpp"
#include "common/json.hpp"
#include "common/sha256.hpp"
#include "testkit/must_run.hpp"
#include "testkit/run_process.hpp"
#include "testkit/small_volume.hpp"
#include "zip_facts.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

std::string random_text(std::size_t size) {
  std::mt19937 random(7);
  std::string words[] = {"mail ", "archive ", "Subject: ", "\r\n", "Gr\u00fc\u00dfe ", "0123 "};
  std::string text;
  while (text.size() < size) text += words[random() % 6];
  text.resize(size);
  return text;
}

void put(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  ASSERT_FALSE(write_file(path, bytes));
}

TEST(ZipArchive, EntriesInListOrderWithTheFixedSettings) {
  testkit::TempDir dir;
  fs::path src = dir.path() / "backup-1";
  std::map<std::string, std::string> files{{".manifest.json", "{}"},
                                           {"INBOX/1.eml", "Subject: a\r\n\r\nbody"},
                                           {"INBOX/10.eml", ""},
                                           {"Gr\u00fc\u00dfe/\u00e4.eml", "x"},
                                           {"big/large.mbox", random_text(3 * 1024 * 1024 + 12345)},
                                           {"Z.eml", "z"}};
  for (const auto& [name, bytes] : files) put(src / name, bytes);
  put(src / "INBOX" / ".uidvalidity", "1");
  fs::path zip = dir.path() / "Backup.ZIP";
  auto built = build_zip_archive(src, zip);
  ASSERT_TRUE(built) << built.error();
  EXPECT_FALSE(fs::exists(dir.path() / "Backup.ZIP.part"));

  Json facts = testing::zip_facts(zip);
  std::vector<std::string> names;
  for (const auto& e : facts["entries"]) {
    names.push_back(e["name"]);
    EXPECT_EQ(e["date_time"], Json::parse("[1980,1,1,0,0,0]"));
    EXPECT_EQ(e["create_system"], 3);
    EXPECT_EQ(e["create_version"], 45);
    EXPECT_EQ(e["extract_version"], 45);
    EXPECT_EQ(e["mode"], 0100644);
    EXPECT_EQ(e["compress_type"], 8);
    EXPECT_EQ(e["local_extra_id"], 1);
    EXPECT_EQ(e["flag_bits"], e["name"].get<std::string>().starts_with("Gr") ? 0x800 : 0) << e["name"];
    EXPECT_EQ(e["sha256"], sha256_hex(files[e["name"]])) << e["name"];
  }
  EXPECT_EQ(names, (std::vector<std::string>{".manifest.json", "Gr\u00fc\u00dfe/\u00e4.eml", "INBOX/1.eml",
                                             "INBOX/10.eml", "Z.eml", "big/large.mbox"}));
  EXPECT_EQ(facts["zip64_end"], false);
  EXPECT_TRUE(testing::passes_unzip_test(zip));
  auto listing = testkit::run_process({"bsdtar", "-tf", zip.string()});
  EXPECT_EQ(listing.out, ".manifest.json\nGr\u00fc\u00dfe/\u00e4.eml\nINBOX/1.eml\nINBOX/10.eml\nZ.eml\nbig/large.mbox\n");
}

// The pieces under way take places in a ring: around its size, at ten times it, and with one file
// of more pieces than it holds, every entry keeps its own bytes in list order.
TEST(ZipArchive, PiecesAroundTheRingsSizeKeepTheirBytes) {
  const std::size_t ring = zip_pieces_ahead();
  const std::size_t large = (ring + 1) * 1024 * 1024 + 7;  // a piece a MiB
  struct Case {
    std::size_t files;
    std::size_t large_file;  // 0: none
  } cases[] = {{ring - 1, 0}, {ring, 0}, {ring + 1, 0}, {10 * ring, 0}, {3, large}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.files) + " files, a large one of " + std::to_string(c.large_file));
    testkit::TempDir dir;
    std::map<std::string, std::string> files;
    for (std::size_t i = 0; i < c.files; ++i) files["F/" + std::to_string(1000 + i) + ".eml"] = random_text(100 + i);
    if (c.large_file) files["G/large.mbox"] = random_text(c.large_file);
    for (const auto& [name, bytes] : files) put(dir.path() / "src" / name, bytes);
    ASSERT_TRUE(build_zip_archive(dir.path() / "src", dir.path() / "out.zip"));
    Json facts = testing::zip_facts(dir.path() / "out.zip");
    ASSERT_EQ(facts["entries"].size(), files.size());
    auto expected = files.begin();
    for (const auto& e : facts["entries"]) {
      EXPECT_EQ(e["name"], expected->first);
      EXPECT_EQ(e["sha256"], sha256_hex(expected->second)) << expected->first;
      ++expected;
    }
  }
}

TEST(ZipArchive, AnEmptySourceGivesTheEndRecordAlone) {
  testkit::TempDir dir;
  fs::create_directories(dir.path() / "src" / ".hidden");
  put(dir.path() / "src" / ".hidden" / "x.eml", "x");
  auto built = build_zip_archive(dir.path() / "src", dir.path() / "out.zip");
  ASSERT_TRUE(built) << built.error();
  EXPECT_EQ(fs::file_size(dir.path() / "out.zip"), 22u);
  EXPECT_TRUE(testing::zip_facts(dir.path() / "out.zip")["entries"].empty());
}

TEST(ZipArchive, AnOutputInsideTheSourceIsNoEntryAndFailuresLeaveNoPart) {
  testkit::TempDir dir;
  fs::path src = dir.path() / "src";
  put(src / "a.eml", "a");
  ASSERT_TRUE(build_zip_archive(src, src / "self.zip"));
  EXPECT_EQ(testing::zip_facts(src / "self.zip")["entries"].size(), 1u);

  fs::create_directory(dir.path() / "old.zip");  // in the way of the output's name
  EXPECT_EQ(build_zip_archive(src, dir.path() / "old.zip").error(),
            "Rename archive: " + (dir.path() / "old.zip").string() + ": not a regular file (a folder)");
  EXPECT_TRUE(fs::is_directory(dir.path() / "old.zip"));
  EXPECT_FALSE(fs::exists(dir.path() / "old.zip.part"));
  EXPECT_EQ(build_zip_archive(dir.path() / "none", dir.path() / "n.zip").error(),
            "Read dir: No such file or directory");
}

TEST(ZipArchive, AFullDiskNamesTheOutputFolderAndLeavesNoPart) {
  testkit::SmallVolume volume(testkit::SmallVolume::Kind::Tmpfs, 2);
  if (!volume.available()) KORVANTA_SKIP(volume.why_not());
  testkit::TempDir dir;
  std::mt19937 random(3);
  std::string noise(8 * 1024 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  put(dir.path() / "src" / "big.mbox", noise);
  auto built = build_zip_archive(dir.path() / "src", volume.path() / "out.zip");
  ASSERT_FALSE(built);
  // The free bytes are those at the failure, while the ".part" file still filled the disk.
  EXPECT_TRUE(std::regex_match(failure_text(built.failure()), std::regex("DISK_FULL:" + volume.path().string() + "\\|\\d+")))
      << failure_text(built.failure());
  EXPECT_TRUE(fs::is_empty(volume.path()));
}

}  // namespace
}  // namespace korvanta
