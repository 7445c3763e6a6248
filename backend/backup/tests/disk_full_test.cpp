#include <gtest/gtest.h>

#include <memory>

#include "backup/folder_map.hpp"
#include "backup/manifest.hpp"
#include "backup_fixture.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/must_run.hpp"
#include "testkit/small_volume.hpp"

namespace korvanta::backup {
namespace {

using testkit::SmallVolume;

// The mail server starts only once the test's volume is mounted: both need root, and a test that
// cannot mount skips before it starts anything.
class DiskFullTest : public ::testing::Test {
 protected:
  struct Backup : BackupFixture {
    void TestBody() override {}
    using BackupFixture::body_fetches;
    using BackupFixture::job;
    using BackupFixture::run;
    using BackupFixture::server;
  };

  void start() { backup = std::make_unique<Backup>(); }

  void seed(int count, std::size_t size, const std::string& folder = "INBOX") {
    std::vector<std::string> raws;
    for (int i = 0; i < count; ++i) raws.push_back(test_message(folder + std::to_string(i), size));
    backup->server.add_messages("alice", folder, raws);
    for (std::size_t i = 0; i < raws.size(); ++i)
      by_file[folder + "/" + std::to_string(backup->server.uids("alice", folder)[i]) + ".eml"] = raws[i];
  }

  RunResult run_on(const SmallVolume& volume, std::vector<std::string> folders = {}, std::uint32_t connections = 4) {
    BackupJob j = backup->job();
    j.destination.folder_path = volume.path().string();
    j.include_folders = std::move(folders);
    j.connections = connections;
    return backup->run(j);
  }

  // Every ".eml" on disk is whole, no temporary file is left, and the manifest names exactly them.
  void expect_clean_stop(const std::filesystem::path& root) {
    auto files = files_ending(root, ".eml");
    EXPECT_TRUE(files_ending(root, ".part").empty());
    for (const auto& [rel, content] : files) EXPECT_EQ(content, by_file.at(rel)) << rel;
    ExportManifest m = read_export_manifest(root);
    std::set<std::string> listed;
    for (const FolderManifest& f : m.folders)
      for (const ManifestEntry& e : f.entries) {
        std::string rel = f.name + "/" + std::to_string(e.uid) + ".eml";
        listed.insert(rel);
        EXPECT_EQ(e.sha256, sha256_hex(by_file.at(rel))) << rel;
      }
    std::set<std::string> on_disk;
    for (const auto& [rel, content] : files) on_disk.insert(rel);
    EXPECT_EQ(listed, on_disk);
    EXPECT_FALSE(on_disk.empty());
  }

  std::unique_ptr<Backup> backup;
  std::map<std::string, std::string> by_file;  // "<folder>/<uid>.eml" -> the message
};

#define REQUIRE_VOLUME(v)                                                              \
  if (!(v).available()) KORVANTA_SKIP("cannot mount a small volume: " + (v).why_not()); \
  start()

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
  EXPECT_TRUE(backup->body_fetches().empty());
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

// The hundredth message is the first folder's last: its check finds too little space only once
// the folder's last flush is done, while the next folder is under way.
TEST_F(DiskFullTest, PeriodicCheckAtAFoldersLastMessageStopsTheRunInTheNext) {
  SmallVolume volume(SmallVolume::Kind::Tmpfs, 64);
  REQUIRE_VOLUME(volume);
  seed(100, 200'000);
  backup->server.create_folder("alice", "Work");
  seed(50, 200'000, "Work");
  RunResult result = run_on(volume, {"INBOX", "Work"}, 1);  // one folder after the other
  ASSERT_TRUE(result.failure);
  EXPECT_TRUE(result.failure->starts_with("DISK_FULL:")) << *result.failure;
  auto root = volume.path() / "backup-alice@example.org-eml";
  expect_clean_stop(root);
  EXPECT_EQ(files_ending(root / "INBOX", ".eml").size(), 100u);
  EXPECT_LT(files_ending(root / "Work", ".eml").size(), 50u);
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
