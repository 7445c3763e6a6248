#include <gtest/gtest.h>

#include "backup/folder_map.hpp"
#include "backup/manifest.hpp"
#include "backup_fixture.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/small_volume.hpp"

namespace korvanta::backup {
namespace {

using testkit::SmallVolume;

class DiskFullTest : public BackupFixture {
 protected:
  void seed(int count, std::size_t size) {
    std::vector<std::string> raws;
    for (int i = 0; i < count; ++i) raws.push_back(test_message("d" + std::to_string(i), size));
    server.add_messages("alice", "INBOX", raws);
    for (std::size_t i = 0; i < raws.size(); ++i) by_uid[server.uids("alice", "INBOX")[i]] = raws[i];
  }

  RunResult run_on(const SmallVolume& volume) {
    BackupJob j = job();
    j.destination.folder_path = volume.path().string();
    return run(j);
  }

  // Every ".eml" on disk is whole, no temporary file is left, and the manifest names exactly them.
  void expect_clean_stop(const std::filesystem::path& root) {
    auto files = files_ending(root, ".eml");
    EXPECT_TRUE(files_ending(root, ".part").empty());
    for (const auto& [rel, content] : files) {
      std::uint32_t uid = std::stoul(std::filesystem::path(rel).stem().string());
      EXPECT_EQ(content, by_uid.at(uid)) << rel;
    }
    ExportManifest m = read_export_manifest(root);
    std::set<std::string> listed;
    for (const ManifestEntry& e : m.folders.at(0).entries) {
      listed.insert("INBOX/" + std::to_string(e.uid) + ".eml");
      EXPECT_EQ(e.sha256, sha256_hex(by_uid.at(static_cast<std::uint32_t>(e.uid))));
    }
    std::set<std::string> on_disk;
    for (const auto& [rel, content] : files) on_disk.insert(rel);
    EXPECT_EQ(listed, on_disk);
    EXPECT_FALSE(on_disk.empty());
  }

  std::map<std::uint32_t, std::string> by_uid;
};

#define REQUIRE_VOLUME(v) \
  if (!(v).available()) GTEST_SKIP() << "cannot mount a small volume: " << (v).why_not()

TEST_F(DiskFullTest, TooLittleSpaceAtTheStartStopsBeforeAnyMessage) {
  SmallVolume volume(SmallVolume::Kind::Tmpfs, 40);
  REQUIRE_VOLUME(volume);
  seed(5, 1000);
  RunResult result = run_on(volume);
  ASSERT_TRUE(result.failure);
  auto root = volume.path() / "backup-alice@example.org-eml";
  EXPECT_TRUE(result.failure->starts_with("DISK_FULL:" + root.string() + "|")) << *result.failure;
  EXPECT_TRUE(files_ending(root, ".eml").empty());
  EXPECT_FALSE(std::filesystem::exists(root / kManifestFile));
  EXPECT_TRUE(body_fetches().empty());
}

TEST_F(DiskFullTest, PeriodicCheckStopsTheRunBelowTheLeastFreeSpace) {
  SmallVolume volume(SmallVolume::Kind::Tmpfs, 64);
  REQUIRE_VOLUME(volume);
  seed(150, 200'000);
  RunResult result = run_on(volume);
  ASSERT_TRUE(result.failure);
  EXPECT_TRUE(result.failure->starts_with("DISK_FULL:")) << *result.failure;
  auto root = volume.path() / "backup-alice@example.org-eml";
  expect_clean_stop(root);
  EXPECT_EQ(files_ending(root, ".eml").size(), 100u);
}

TEST_F(DiskFullTest, FullDiskDuringAWriteStopsTheRunCleanly) {
  SmallVolume volume(SmallVolume::Kind::Ext4Loop, 80);
  REQUIRE_VOLUME(volume);
  seed(45, 2'000'000);
  RunResult result = run_on(volume);
  ASSERT_TRUE(result.failure);
  EXPECT_TRUE(result.failure->starts_with("DISK_FULL:")) << *result.failure;
  auto root = volume.path() / "backup-alice@example.org-eml";
  expect_clean_stop(root);
  EXPECT_LT(files_ending(root, ".eml").size(), 45u);
}

}  // namespace
}  // namespace korvanta::backup
