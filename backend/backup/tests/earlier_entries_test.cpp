#include "backup/earlier_entries.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sha256.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

ManifestEntry entry(FileUid uid, const std::string& text) { return ManifestEntry{uid, text.size(), sha256_digest(text)}; }

std::vector<FileUid> uids_of(const FolderManifest& f) {
  std::vector<FileUid> uids;
  for (const ManifestEntry& e : f.entries) uids.push_back(e.uid);
  return uids;
}

// The entries of three blocks and a bit, UIDs 1 to n with gaps at every tenth, in UID order.
std::vector<ManifestEntry> many(std::size_t n) {
  std::vector<ManifestEntry> entries;
  for (FileUid uid = 1; uid <= n; ++uid)
    if (uid % 10 != 0) entries.push_back(entry(uid, std::to_string(uid)));
  return entries;
}

// The manifest's entries as a run reads them: written to a backup folder, read back into `read` and
// each entry taken as it is read; without `letting_go`, found where `read` keeps them.
EarlierEntries read_back(const ExportManifest& written, bool letting_go, ExportManifest& read) {
  testkit::TempDir root;
  EXPECT_TRUE(write_export_manifest(root.path(), written, {}));
  if (!letting_go) {
    read = read_export_manifest(root.path());
    return EarlierEntries(read);
  }
  EarlierEntries earlier;
  read = read_export_manifest(root.path(), [&](std::size_t f, ManifestEntry e) { earlier.take(f, std::move(e)); });
  earlier.settle(read);
  return earlier;
}

TEST(BackupEarlierEntries, FindsLetsGoAndGivesBackInEveryOrderOfEntries) {
  // INBOX lists UID 2 twice (the first named "2a"), and its last list ends with a block of UIDs from
  // 1000 on, but for the small folder; what is let go is found no more, and the rest goes back in
  // its order, whether the folder's entries were taken into blocks or left in the manifest.
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<FileUid, std::string>>> lists;  // INBOX's lists in the manifest
    bool filled = true;
    bool taken = false;  // letting go, taken into blocks
  } cases[] = {
      {"in UID order", {{{1, "1"}, {2, "2a"}, {2, "2b"}, {3, "3"}, {5, "5"}}}, true, true},
      {"small", {{{1, "1"}, {2, "2a"}, {2, "2b"}, {3, "3"}, {5, "5"}}}, false},
      {"out of order", {{{3, "3"}, {2, "2a"}, {5, "5"}, {1, "1"}, {2, "2b"}}}},
      {"listed twice", {{{2, "2a"}, {5, "5"}}, {{1, "1"}, {2, "2b"}, {3, "3"}}}},
  };
  for (const Case& c : cases)
    for (bool letting_go : {true, false}) {
      ExportManifest m = new_export_manifest("backup", "", "", "eml");
      std::vector<FileUid> written;
      for (const auto& list : c.lists) {
        FolderManifest& f = m.folders.emplace_back(FolderManifest{"INBOX", 0, {}});
        for (const auto& [uid, text] : list) f.entries.push_back(entry(uid, text));
      }
      for (FileUid uid = 1000; c.filled && uid < 1000 + EarlierEntries::kBlockEntries; ++uid)
        m.folders.back().entries.push_back(entry(uid, std::to_string(uid)));
      for (const FolderManifest& f : m.folders)
        for (FileUid uid : uids_of(f)) written.push_back(uid);
      m.folders.push_back(FolderManifest{"Sent", 1, {entry(2, "sent")}});
      const bool taken = letting_go && c.taken;
      std::string what = std::string(c.name) + (letting_go ? ", letting go" : ", kept");
      ExportManifest read;
      EarlierEntries earlier = read_back(m, letting_go, read);
      ASSERT_EQ(read.folders.size(), m.folders.size()) << what;
      EXPECT_EQ(read.folders[0].entries.empty(), taken) << what;
      ASSERT_TRUE(earlier.find("INBOX", 2)) << what;
      EXPECT_EQ(earlier.find("INBOX", 2)->sha256, EntryChecksum(sha256_digest("2a"))) << what;
      EXPECT_FALSE(earlier.find("INBOX", 4)) << what;
      EXPECT_FALSE(earlier.find("Drafts", 1)) << what;
      for (FileUid uid : {1, 2, 5, 7}) earlier.let_go("INBOX", uid);
      earlier.let_go("Drafts", 2);
      EXPECT_EQ(earlier.find("INBOX", 1) == nullptr, taken) << what;
      EXPECT_TRUE(earlier.find("INBOX", 3)) << what;
      ASSERT_TRUE(earlier.find("Sent", 2)) << what;  // another folder's UID 2 stays
      earlier.give_back(read);
      EXPECT_FALSE(earlier.find("INBOX", 3)) << what;
      std::vector<FileUid> all;
      for (std::size_t k = 0; k + 1 < read.folders.size(); ++k)
        for (FileUid uid : uids_of(read.folders[k])) all.push_back(uid);
      // Taken into blocks: what is left of 1, 2a, 2b, 3, 5 once 1, 2 and 5 are let go.
      if (taken) written.erase(written.begin(), written.begin() + 5), written.insert(written.begin(), {2, 3});
      EXPECT_EQ(all, written) << what;
      EXPECT_EQ(uids_of(read.folders.back()), std::vector<FileUid>({2})) << what;
    }
}

TEST(BackupEarlierEntries, ABlockLetGoWholeIsFoundNoMoreAndTheOthersStay) {
  const std::size_t n = 3 * EarlierEntries::kBlockEntries + 500;
  ExportManifest m = new_export_manifest("backup", "", "", "eml"), read;
  m.folders.push_back(FolderManifest{"INBOX", 0, many(n)});
  const std::vector<ManifestEntry> all = many(n);
  EarlierEntries earlier = read_back(m, true, read);
  // The second block let go whole, and of the others every UID divisible by 3.
  const FileUid second_first = all[EarlierEntries::kBlockEntries].uid;
  const FileUid second_last = all[2 * EarlierEntries::kBlockEntries - 1].uid;
  std::vector<FileUid> left;
  for (const ManifestEntry& e : all) {
    bool second = e.uid >= second_first && e.uid <= second_last;
    if (second || e.uid % 3 == 0)
      earlier.let_go("INBOX", e.uid);
    else
      left.push_back(e.uid);
  }
  for (const ManifestEntry& e : all) {
    const ManifestEntry* found = earlier.find("INBOX", e.uid);
    bool kept = e.uid % 3 != 0 && (e.uid < second_first || e.uid > second_last);
    ASSERT_EQ(found != nullptr, kept) << e.uid;
    if (found) EXPECT_EQ(found->sha256, e.sha256) << e.uid;
  }
  for (FileUid missing : {FileUid{10}, FileUid{n + 1}}) EXPECT_FALSE(earlier.find("INBOX", missing));
  earlier.give_back(read);
  EXPECT_EQ(uids_of(read.folders[0]), left);
}

}  // namespace
}  // namespace korvanta::backup
