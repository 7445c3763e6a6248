// The EML files read while a run signs in: a reading stands for a file only while the file is the
// one that was read and was not changed in the second before; the check of the copy then still
// finds every change made after the files were read.
#include "backup/early_readings.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "backup/eml_files.hpp"
#include "backup/eml_store.hpp"
#include "backup/folder_map.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

namespace fs = std::filesystem;

std::string content(std::uint64_t uid) { return "Subject: message " + std::to_string(uid) + "\r\n\r\nbody\r\n"; }

class EarlyReadingsTest : public testing::Test {
 protected:
  EarlyReadingsTest() {
    dirs.dirs["INBOX"] = DirPath{"INBOX"};
    dirs.dirs["Archive"] = DirPath{"Archive"};
    EXPECT_TRUE(write_folder_map(dirs.dirs, root.path()));
    for (const char* folder : {"INBOX", "Archive"}) {
      fs::create_directories(root.path() / folder);
      for (std::uint64_t uid = 1; uid <= 6; ++uid) write(folder, uid, content(uid));
    }
  }

  void write(const char* folder, std::uint64_t uid, const std::string& bytes) {
    ASSERT_FALSE(write_file(file(folder, uid), bytes));
  }
  fs::path file(const char* folder, std::uint64_t uid) const { return root.path() / folder / eml_file_name(uid); }

  testkit::TempDir root;
  FolderDirs dirs;
};

TEST_F(EarlyReadingsTest, AReadingStandsOnlyForTheUnchangedFileItWasTakenFrom) {
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the files' times lie a second back
  write("INBOX", 7, content(7));                                 // written just now
  EarlyReadings early(root.path());
  early.wait();

  write("INBOX", 2, content(9));  // the same size, other bytes
  write("INBOX", 3, content(3));  // written again, the same bytes: its times are new
  fs::remove(file("INBOX", 4));
  {
    // Other bytes with the old modification time put back: the change time still tells.
    struct stat before {};
    ASSERT_EQ(::stat(file("INBOX", 5).c_str(), &before), 0);
    write("INBOX", 5, content(8));
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file("INBOX", 5).c_str(), times, 0), 0);
  }
  write("INBOX", 6, "replaced");
  fs::rename(file("INBOX", 6), file("INBOX", 6).string() + ".x");
  write("INBOX", 6, content(6));  // the same bytes in another file

  EmlDir inbox(root.path(), root.path() / "INBOX"), archive(root.path(), root.path() / "Archive"),
      elsewhere(root.path(), root.path() / "Other");
  ASSERT_TRUE(early.unchanged(inbox, 1));
  EXPECT_EQ(early.unchanged(inbox, 1)->sha256, sha256_digest(content(1)));
  ASSERT_TRUE(early.unchanged(archive, 2));
  EXPECT_EQ(early.unchanged(archive, 2)->sha256, sha256_digest(content(2)));
  for (std::uint64_t uid : {2, 3, 4, 5, 6, 7, 8}) EXPECT_FALSE(early.unchanged(inbox, uid)) << uid;
  EXPECT_FALSE(early.unchanged(elsewhere, 1));
}

TEST_F(EarlyReadingsTest, TheCheckOfTheCopyReadsAgainWhatChangedAfterTheEarlyReading) {
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  auto early = std::make_shared<EarlyReadings>(root.path());
  early->wait();
  write("INBOX", 2, content(9));
  fs::remove(file("INBOX", 4));

  FolderManifest inbox{"INBOX", 0, {}};
  for (std::uint64_t uid = 1; uid <= 6; ++uid)
    inbox.entries.push_back({uid, content(uid).size(), sha256_digest(content(uid))});
  EmlStore store(root.path(), EmlStore::Held::Kept, early);
  CopiesTally tally;
  store.check_saved(inbox, folder_place(dirs, "INBOX"), tally);
  EXPECT_EQ(tally.verified, 4u);  // read early or by the check
  EXPECT_EQ(tally.failed, 1u);
  EXPECT_EQ(tally.missing, 1u);
  ASSERT_EQ(tally.issues.size(), 2u);
  EXPECT_TRUE(tally.issues[0].starts_with("Hash mismatch: INBOX/2.eml")) << tally.issues[0];
  EXPECT_EQ(tally.issues[1], "Missing: INBOX/4.eml");
}

// The folder pass takes a file's early reading only where its first look found the file as it was
// read: a file changed since, be it with its size or its modification time kept, is read again,
// and held against its checksum it is set aside.
TEST_F(EarlyReadingsTest, TheFolderPassTakesAReadingOnlyForAFileItsFirstLookFoundAsRead) {
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  auto early = std::make_shared<EarlyReadings>(root.path());
  early->wait();
  write("INBOX", 2, content(9));  // the same size, other bytes
  write("INBOX", 3, content(3));  // the same bytes written again
  {
    struct stat before {};
    ASSERT_EQ(::stat(file("INBOX", 5).c_str(), &before), 0);
    write("INBOX", 5, content(8));
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file("INBOX", 5).c_str(), times, 0), 0);
  }
  EmlStore store(root.path(), EmlStore::Held::Kept, early);
  auto looked = store.open_looked_at({NamedPlace{"INBOX", folder_place(dirs, "INBOX")}});
  ASSERT_EQ(looked.size(), 1u);
  for (std::uint64_t uid = 1; uid <= 6; ++uid) {
    ManifestEntry recorded{uid, content(uid).size(), sha256_digest(content(uid))};
    std::optional<HeldMessage> held = looked[0]->held(uid, &recorded);
    ASSERT_TRUE(held) << uid;
    bool changed = uid == 2 || uid == 5;
    EXPECT_EQ(held->set_aside, changed) << uid;
    EXPECT_EQ(held->entry.has_value(), !changed) << uid;
  }
}

// The check reads a few thousand files at a time; what it finds is counted and named in the order
// of the entries, also across its batches and folders.
TEST_F(EarlyReadingsTest, TheCheckCountsWhatItFindsInTheEntriesOrderAcrossItsBatches) {
  constexpr std::size_t kAtOnce = EmlStore::kFilesCheckedAtOnce;
  write("INBOX", 2, content(9));
  fs::remove(file("INBOX", 4));
  EmlStore store(root.path(), EmlStore::Held::Kept);
  for (std::size_t count : {kAtOnce - 1, kAtOnce, kAtOnce + 1, 10 * kAtOnce}) {
    // Every entry names the file of UID 1 but those around the batches' bounds and the last.
    FolderManifest inbox{"INBOX", 0, std::vector<ManifestEntry>(count, {1, content(1).size(), sha256_digest(content(1))})};
    std::vector<std::string> expected;
    for (std::size_t at : {kAtOnce - 2, kAtOnce - 1, kAtOnce, count - 1}) {
      if (at >= count || inbox.entries[at].uid != 1) continue;
      bool missing = expected.size() % 2 == 1;
      inbox.entries[at] = {missing ? 4u : 2u, content(2).size(), sha256_digest(content(2))};
      expected.push_back(missing ? "Missing: INBOX/4.eml" : "Hash mismatch: INBOX/2.eml");
    }
    FolderManifest archive{"Archive", 0, {{3, content(3).size(), sha256_digest(content(4))}}};
    CopiesTally tally;
    store.check_saved(inbox, folder_place(dirs, "INBOX"), tally);
    store.check_saved(archive, folder_place(dirs, "Archive"), tally);
    expected.push_back("Hash mismatch: Archive/3.eml");
    EXPECT_EQ(tally.verified, count + 1 - expected.size()) << count;
    EXPECT_EQ(tally.failed + tally.missing, expected.size()) << count;
    ASSERT_EQ(tally.issues.size(), expected.size()) << count;
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(tally.issues[i].starts_with(expected[i])) << count << ": " << tally.issues[i];
  }
}

// A folder's directory reached through a link planted on the way is not opened: its files are
// neither read, nor looked at, nor set aside, nor removed there.
TEST_F(EarlyReadingsTest, ADirectoryBehindALinkIsNeitherReadNorChanged) {
  testkit::TempDir elsewhere;
  fs::create_directories(elsewhere.path() / "INBOX");
  ASSERT_FALSE(write_file(elsewhere.path() / "INBOX" / "1.eml", content(1)));
  fs::rename(root.path() / "INBOX", root.path() / "INBOX.old");
  fs::create_directory_symlink(elsewhere.path(), root.path() / "Mail");
  fs::create_directory_symlink(elsewhere.path() / "INBOX", root.path() / "INBOX");
  for (const fs::path& dir : {root.path() / "INBOX", root.path() / "Mail" / "INBOX"}) {
    EmlDir inbox(root.path(), dir);
    std::string bytes, aside;
    struct stat st {};
    EXPECT_TRUE(inbox.read_file("1.eml", bytes)) << dir;
    EXPECT_NE(inbox.stat_file("1.eml", st), 0) << dir;
    EXPECT_TRUE(inbox.set_aside("1.eml", aside)) << dir;
    inbox.remove("1.eml");
    EXPECT_TRUE(inbox.named_uids().empty()) << dir;
  }
  EXPECT_EQ(*read_file(elsewhere.path() / "INBOX" / "1.eml"), content(1));
  EXPECT_FALSE(fs::exists(elsewhere.path() / "INBOX" / "1.eml.bad"));
}

}  // namespace
}  // namespace korvanta::backup
