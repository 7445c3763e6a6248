// The list of files the last check found whole: read back only when whole and in order, and
// taken by the early reading only for a file still in the recorded state.
#include "backup/checked_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "backup/early_readings.hpp"
#include "backup/eml_files.hpp"
#include "backup/eml_store.hpp"
#include "backup/folder_map.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

namespace fs = std::filesystem;

CheckedFile record(std::uint64_t inode, const std::string& bytes) {
  return {{7, inode, bytes.size(), 1000000000u * inode, 2000000000u * inode}, sha256_digest(bytes)};
}

TEST(CheckedFiles, ReadsBackOnlyAWholeOrderedList) {
  CheckedFiles list;
  for (std::uint64_t inode : {5, 3, 9, 3}) list.add(record(inode, "message " + std::to_string(inode)));
  list.sort();  // inode 3 twice: dropped
  ASSERT_EQ(list.size(), 2u);
  std::string bytes = list.serialize();
  CheckedFiles back = CheckedFiles::parse(bytes);
  EXPECT_EQ(back, list);
  ASSERT_NE(back.checksum_of(record(5, "message 5").state), nullptr);
  EXPECT_EQ(*back.checksum_of(record(5, "message 5").state), sha256_digest("message 5"));
  FileState touched = record(5, "message 5").state;
  touched.changed_ns += 1;
  EXPECT_EQ(back.checksum_of(touched), nullptr);
  EXPECT_EQ(back.checksum_of(record(3, "message 3").state), nullptr);

  CheckedFiles unordered;
  unordered.add(record(9, "a"));
  unordered.add(record(5, "b"));
  std::string flipped = bytes;
  flipped[20] ^= 1;
  std::string other_magic = bytes;
  other_magic[0] = 'X';
  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"cut by a byte", bytes.substr(0, bytes.size() - 1)},
      {"a record cut off", bytes.substr(0, 8) + bytes.substr(8 + 72)},
      {"one byte changed", flipped},
      {"another magic", other_magic},
      {"records out of order", unordered.serialize()},
  };
  for (const auto& [what, text] : damaged) EXPECT_EQ(CheckedFiles::parse(text).size(), 0u) << what;
}

class CheckedFilesReading : public testing::Test {
 protected:
  CheckedFilesReading() {
    FolderDirs dirs;
    dirs.dirs["INBOX"] = DirPath{"INBOX"};
    EXPECT_TRUE(write_folder_map(dirs.dirs, root.path()));
    fs::create_directories(root.path() / "INBOX");
    for (std::uint64_t uid : {1, 2}) EXPECT_FALSE(write_file(file(uid), "message " + std::to_string(uid)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the files' times lie a second back
  }
  fs::path file(std::uint64_t uid) const { return root.path() / "INBOX" / eml_file_name(uid); }
  FileState state(std::uint64_t uid) const {
    struct stat st {};
    EXPECT_EQ(::lstat(file(uid).c_str(), &st), 0);
    return state_of(st);
  }
  // The checksums the early reading gives the two files.
  std::pair<Digest, Digest> read_early() const {
    EarlyReadings early(root.path());
    early.wait();
    EmlDir inbox(root.path() / "INBOX");
    auto one = early.unchanged(inbox, 1), two = early.unchanged(inbox, 2);
    EXPECT_TRUE(one && two);
    return {one ? one->sha256 : Digest{}, two ? two->sha256 : Digest{}};
  }
  testkit::TempDir root;
};

// The recorded checksum stands for a file in the recorded state without reading it (here one
// the file does not hold, so that the test sees it); a file in another state is read.
TEST_F(CheckedFilesReading, AFileInTheRecordedStateIsNotReadAgain) {
  CheckedFiles list;
  list.add({state(1), sha256_digest("recorded")});
  FileState grown = state(2);
  grown.size += 1;
  list.add({grown, sha256_digest("recorded")});
  list.sort();
  list.write(root.path(), {});
  EXPECT_EQ(read_early(), std::pair(sha256_digest("recorded"), sha256_digest("message 2")));

  std::string bytes = *read_file(root.path() / kCheckedFilesFile);
  bytes[10] ^= 1;
  ASSERT_FALSE(write_file(root.path() / kCheckedFilesFile, bytes));
  EXPECT_EQ(read_early(), std::pair(sha256_digest("message 1"), sha256_digest("message 2")));  // damaged: all read
}

// The check counts a file that its recorded checksum stands for apart from those it read; a
// recorded checksum that is not the manifest's stands for nothing, and that file is read.
TEST_F(CheckedFilesReading, TheCheckCountsTheFilesNotReadApart) {
  CheckedFiles list;
  list.add({state(1), sha256_digest("message 1")});
  list.add({state(2), sha256_digest("recorded")});
  list.sort();
  list.write(root.path(), {});
  auto early = std::make_shared<EarlyReadings>(root.path());
  early->wait();
  FolderDirs dirs;
  dirs.dirs["INBOX"] = DirPath{"INBOX"};
  EmlStore store(root.path(), dirs, std::nullopt, EmlStore::Held::Kept, early);
  FolderManifest inbox{"INBOX", 0, {}};
  for (std::uint64_t uid : {1, 2}) {
    std::string bytes = "message " + std::to_string(uid);
    inbox.entries.push_back({uid, bytes.size(), sha256_hex(bytes)});
  }
  CopiesTally tally;
  store.check_saved(inbox, tally);
  EXPECT_EQ((std::vector<std::uint64_t>{tally.unchanged, tally.verified, tally.failed, tally.missing}),
            (std::vector<std::uint64_t>{1, 1, 0, 0}));
  EXPECT_TRUE(tally.issues.empty()) << tally.issues.front();
}

}  // namespace
}  // namespace korvanta::backup
