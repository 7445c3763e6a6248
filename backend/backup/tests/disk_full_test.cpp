#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "backup/folder_map.hpp"
#include "backup/manifest.hpp"
#include "backup_fixture.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/must_run.hpp"
#include "testkit/small_volume.hpp"
#include "testkit/space_filler.hpp"
#include "backup/save_failures.hpp"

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
        EXPECT_EQ(e.sha256.hex(), sha256_hex(by_file.at(rel))) << rel;
      }
    std::set<std::string> on_disk;
    for (const auto& [rel, content] : files) on_disk.insert(rel);
    EXPECT_EQ(listed, on_disk);
    EXPECT_FALSE(on_disk.empty());
  }

  std::unique_ptr<Backup> backup;
  std::map<std::string, std::string> by_file;  // "<folder>/<uid>.eml" -> the message
};

// A folder's saved messages after the stop: at least `least`, at most `most` (the folder "" is the
// whole backup).
struct Saved {
  std::string folder;
  std::size_t least;
  std::size_t most;
};

struct DiskFullCase {
  const char* name;
  SmallVolume::Kind kind;
  std::uint64_t megabytes;
  std::vector<std::pair<std::string, int>> seeded;  // each folder with its number of messages
  std::size_t message_size;
  std::uint32_t connections;
  std::vector<Saved> saved;  // empty: the run stops before its first message
};

// Names a case in the test list by its name.
void PrintTo(const DiskFullCase& c, std::ostream* out) { *out << c.name; }

class DiskFullCases : public DiskFullTest, public ::testing::WithParamInterface<DiskFullCase> {};

TEST_P(DiskFullCases, StopsCleanlyWithTheDiskFullFailure) {
  const DiskFullCase& c = GetParam();
  SmallVolume volume(c.kind, c.megabytes);
  if (!volume.available()) KORVANTA_SKIP("cannot mount a small volume: " + volume.why_not());
  start();
  std::vector<std::string> folders;
  for (const auto& [folder, count] : c.seeded) {
    if (folder != "INBOX") backup->server.create_folder("alice", folder);
    seed(count, c.message_size, folder);
    folders.push_back(folder);
  }
  RunResult result = run_on(volume, folders.size() > 1 ? folders : std::vector<std::string>{}, c.connections);
  ASSERT_TRUE(result.failure);
  auto root = volume.path() / "backup-alice@example.org-eml";
  if (c.saved.empty()) {
    EXPECT_TRUE(result.failure->starts_with("DISK_FULL:" + root.string() + "|")) << *result.failure;
    EXPECT_TRUE(files_ending(root, ".eml").empty());
    EXPECT_FALSE(std::filesystem::exists(root / kManifestFile));
    EXPECT_TRUE(backup->body_fetches().empty());
    return;
  }
  EXPECT_TRUE(result.failure->starts_with("DISK_FULL:")) << *result.failure;
  expect_clean_stop(root);
  for (const Saved& s : c.saved) {
    std::size_t saved = files_ending(root / s.folder, ".eml").size();
    EXPECT_GE(saved, s.least) << s.folder;
    EXPECT_LE(saved, s.most) << s.folder;
  }
  // The run tells what it did before the disk stopped it: the messages it saved and the folders it saved whole.
  EXPECT_EQ(result.progress.copied, files_ending(root, ".eml").size());
  // Every folder the run was to save (all of the account's where none was chosen) whose messages are all saved,
  // an empty one too.
  if (folders.size() < 2) {
    folders.clear();
    std::istringstream listed(backup->server.doveadm({"mailbox", "list", "-u", "alice"}));
    for (std::string folder; std::getline(listed, folder);) folders.push_back(folder);
  }
  std::uint64_t whole = 0;
  for (const std::string& folder : folders)
    whole += files_ending(root / folder, ".eml").size() == backup->server.uids("alice", folder).size() ? 1 : 0;
  EXPECT_EQ(result.progress.folders_done, whole);
}

using Kind = SmallVolume::Kind;
INSTANTIATE_TEST_SUITE_P(
    Volumes, DiskFullCases,
    ::testing::Values(
        DiskFullCase{"TooLittleSpaceAtTheStartStopsBeforeAnyMessage", Kind::Tmpfs, 40, {{"INBOX", 5}}, 1000, 4, {}},
        DiskFullCase{"PeriodicCheckStopsTheRunBelowTheLeastFreeSpace", Kind::Tmpfs, 64, {{"INBOX", 150}}, 200'000, 4,
                     {{"", 100, 100}}},
        // The hundredth message is the first folder's last: its check finds too little space only
        // once the folder's last flush is done, while the next folder is under way (one connection,
        // so one folder after the other).
        DiskFullCase{"PeriodicCheckAtAFoldersLastMessageStopsTheRunInTheNext", Kind::Tmpfs, 64,
                     {{"INBOX", 100}, {"Work", 50}}, 200'000, 1, {{"INBOX", 100, 100}, {"Work", 0, 49}}},
        DiskFullCase{"FullDiskDuringAWriteStopsTheRunCleanly", Kind::Ext4Loop, 80, {{"INBOX", 45}}, 2'000'000, 4,
                     {{"", 0, 44}}}),
    [](const ::testing::TestParamInfo<DiskFullCase>& info) { return std::string(info.param.name); });

// The free space a run keeps is exact: a block less stops it, the bound itself and a block more
// let it go on.
TEST(LeastFreeSpace, HoldsAtItsEdge) {
  SmallVolume volume(SmallVolume::Kind::Tmpfs, 64);
  if (!volume.available()) KORVANTA_SKIP(volume.why_not());
  constexpr std::uint64_t kFiftyMiB = 52'428'800;  // written out: a raised constant must not move the edge
  testkit::at_kept_free_edges(volume.path(), kFiftyMiB, [&](const testkit::FreeEdge& edge) {
    auto checked = check_free_space(volume.path());
    if (edge.free >= kFiftyMiB) {
      EXPECT_TRUE(checked) << checked.failure().text;
    } else {
      ASSERT_FALSE(checked);
      EXPECT_EQ(checked.failure().kind, FailureKind::DiskFull);
    }
  });
}

}  // namespace
}  // namespace korvanta::backup
