// The MBOX writer's groups: a UID is listed only once its record is on the disk, a group not
// committed is taken out again, and what a killed writer leaves behind is cut off by the next run
// (a child process stands for the killed run: it ends without running a destructor).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "backup/flush_group.hpp"
#include "backup/folder_state.hpp"
#include "backup/mbox_store.hpp"
#include "backup/mbox_writer.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/temp_dir.hpp"
#include "backup/tests/mbox_saved_alone.hpp"

namespace korvanta::backup {
namespace {

class MboxGroups : public ::testing::Test {
 protected:
  std::filesystem::path mbox() const { return root.path() / "INBOX.mbox"; }
  std::filesystem::path folder() const { return root.path() / "INBOX"; }
  std::string file(const std::filesystem::path& path) const { return read_file(path).value_or("<none>"); }
  MboxWriter open() const {
    auto writer = MboxWriter::open(root.path(), mbox(), folder_dir_for(dirs, "INBOX"));
    EXPECT_TRUE(writer) << writer.error();
    return std::move(*writer);
  }
  static std::string message(std::uint64_t uid) { return "Subject: " + std::to_string(uid) + "\n\nbody\n"; }
  static std::string record(std::uint64_t uid) { return "From a@b x\n" + message(uid) + "\n"; }
  // Appends the messages of the UIDs `from` to `to`.
  static void append(MboxWriter& writer, std::uint64_t from, std::uint64_t to) {
    for (std::uint64_t uid = from; uid <= to; ++uid) ASSERT_TRUE(writer.append("a@b x", message(uid), uid));
  }

  testkit::TempDir root;
  FolderDirs dirs = assign_folder_dirs({}, {"INBOX"});
};

TEST_F(MboxGroups, AGroupIsListedOnceCommittedAndTakenOutWhenDroppedBefore) {
  {
    MboxWriter writer = open();
    append(writer, 1, 3);
    EXPECT_EQ(file(folder() / kDownloadedUidsFile), "");  // records written, none listed yet
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(file(folder() / kDownloadedUidsFile), "1\n2\n3\n");
    append(writer, 4, 5);
  }
  EXPECT_EQ(file(mbox()), record(1) + record(2) + record(3));
  EXPECT_EQ(file(folder() / kDownloadedUidsFile), "1\n2\n3\n");
  EXPECT_FALSE(entry_exists(folder() / kMboxGroupFile));
}

TEST_F(MboxGroups, GroupMarksAreReadOnlyInTheirOwnForm) {
  EXPECT_EQ(group_mark_text({12, 3}), "00000000000000000012 00000000000000000003\n");
  auto read = parse_group_mark(group_mark_text({~std::uint64_t{0}, 0}));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->mbox_end, ~std::uint64_t{0});
  for (const char* bad : {"", "12 3\n", "00000000000000000012 00000000000000000003",
                          "00000000000000000012 00000000000000000003\n\n", "0000000000000000001x 00000000000000000003\n",
                          "99999999999999999999 00000000000000000003\n"})
    EXPECT_FALSE(parse_group_mark(bad)) << bad;
}

// A writer killed after `committed` UIDs were listed and `waiting` more records written: the next
// run's cut leaves the listed ones, each once.
TEST_F(MboxGroups, WhatAKilledWriterLeftIsCutBackToItsListedRecords) {
  struct Case {
    std::uint64_t committed, waiting;
  } cases[] = {{0, 1}, {2, 0}, {2, 1}, {2, 3}, {0, 0}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(root.path() / "INBOX");
    std::filesystem::remove(mbox());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      MboxWriter writer = open();
      append(writer, 1, c.committed);
      if (!writer.commit()) ::_exit(2);
      append(writer, c.committed + 1, c.committed + c.waiting);
      ::_exit(0);  // no destructor: as a kill leaves it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0);
    cut_unlisted_records(root.path(), mbox(), folder_dir_for(dirs, "INBOX"));
    std::string records, uids;
    for (std::uint64_t uid = 1; uid <= c.committed; ++uid) {
      records += record(uid);
      uids += std::to_string(uid) + "\n";
    }
    EXPECT_EQ(file(mbox()), records) << c.committed << " " << c.waiting;
    EXPECT_EQ(file(folder() / kDownloadedUidsFile), uids) << c.committed << " " << c.waiting;
    EXPECT_FALSE(entry_exists(folder() / kMboxGroupFile));
    MboxWriter next = open();  // the next run appends behind the listed records
    append(next, 100, 100);
    ASSERT_TRUE(next.commit());
    EXPECT_EQ(file(mbox()), records + record(100));
  }
}

// The mark is taken at its word only where the list still ends where it says: a group whose UIDs
// were listed keeps its records, also those the list names that lie past the mark.
TEST_F(MboxGroups, AMarkBehindWhichTheListGrewCutsNothing) {
  ASSERT_FALSE(write_file(mbox(), record(1) + record(2)));
  std::filesystem::create_directories(folder());
  ASSERT_FALSE(write_file(folder() / kDownloadedUidsFile, "1\n2\n"));
  for (std::uint64_t listed : {std::uint64_t{2}, std::uint64_t{0}}) {
    ASSERT_FALSE(write_file(folder() / kMboxGroupFile, group_mark_text({record(1).size(), listed})));
    cut_unlisted_records(root.path(), mbox(), folder_dir_for(dirs, "INBOX"));
    EXPECT_EQ(file(mbox()), record(1) + record(2)) << listed;
    EXPECT_FALSE(entry_exists(folder() / kMboxGroupFile));
  }
}

// Through the store, around the number of messages that makes a group due and with a message
// larger than a group's bytes: every message is handed out once, in order, and only once its
// record is in the file and its UID in the list.
TEST_F(MboxGroups, TheStoreHandsOutAMessageOnlyOnceItIsListed) {
  struct Case {
    std::size_t count;
    std::uint32_t large = 0;  // the UID of a message larger than a group's bytes
  } cases[] = {{kFlushMessages - 1}, {kFlushMessages}, {kFlushMessages + 1}, {10 * kFlushMessages}, {3, 2}};
  for (auto [count, large] : cases) {
    std::filesystem::remove_all(root.path() / "INBOX");
    std::filesystem::remove(mbox());
    MboxStore store(root.path());
    auto inbox = store.open_folder("INBOX", folder_place(dirs, "INBOX"));
    std::vector<std::uint32_t> handed;
    OnSaved on_saved = [&](const SaveOutcome& o) {
      EXPECT_TRUE(o.entry) << o.entry.error();
      std::string listed = "\n" + file(folder() / kDownloadedUidsFile);
      EXPECT_NE(listed.find("\n" + std::to_string(o.uid) + "\n"), std::string::npos) << o.uid;
      EXPECT_GE(std::filesystem::file_size(mbox()), o.entry->mbox.offset() + o.entry->mbox.length()) << o.uid;
      handed.push_back(o.uid);
      return true;
    };
    SenderDate envelope{"a@b", ""};
    std::vector<std::uint32_t> uids;
    for (std::uint32_t uid = 1; uid <= count; ++uid) {
      std::string body = uid == large ? message(uid) + std::string(kFlushBytes, 'x') + "\n" : message(uid);
      inbox->save(MessageToSave{uid, uid - 1, body, &envelope}, on_saved);
      uids.push_back(uid);
    }
    inbox->settle(on_saved);
    EXPECT_EQ(handed, uids) << count;
  }
}

// Saves messages through a store, their entries gathered in a manifest as a run gathers them.
struct SavingStore {
  explicit SavingStore(const std::filesystem::path& root) : store(root) {}
  void save(StoreFolder& folder, const std::string& name, std::uint32_t uid, const std::string& bytes) {
    OnSaved on_saved = [&](const SaveOutcome& o) {
      EXPECT_TRUE(o.entry) << o.entry.error();
      if (o.entry) add_manifest_entry(manifest, name, o.entry.value());
      return true;
    };
    SenderDate envelope{"a@b", ""};
    folder.save(MessageToSave{uid, uid, bytes, &envelope}, on_saved);
    folder.settle(on_saved);
  }
  MboxStore store;
  ExportManifest manifest;
};

void damage(const std::filesystem::path& path, std::size_t at) {
  std::string bytes = *read_file(path);
  bytes[at] ^= 1;
  write_file(path, bytes);
}

TEST_F(MboxGroups, TheStoreReadsBackEveryRecordOfFoldersSavedInTurnsOrOpenedAgain) {
  dirs = assign_folder_dirs({}, {"INBOX", "Sent"});
  SavingStore saving(root.path());
  MboxStore& store = saving.store;
  {
    auto inbox = store.open_folder("INBOX", folder_place(dirs, "INBOX"));
    auto sent = store.open_folder("Sent", folder_place(dirs, "Sent"));
    for (std::uint32_t uid = 1; uid <= 4; ++uid)
      saving.save(uid % 2 ? *inbox : *sent, uid % 2 ? "INBOX" : "Sent", uid, message(uid));
  }
  saving.save(*store.open_folder("INBOX", folder_place(dirs, "INBOX")), "INBOX", 5, message(5));
  std::vector<FolderRunRecord> records = {new_folder_run_record("INBOX", "INBOX", {}, {1, 3, 5}, 1),
                                          new_folder_run_record("Sent", "Sent", {}, {2, 4}, 1)};
  StoreRecheck intact = store.recheck(saving.manifest, records);
  EXPECT_EQ((std::vector<std::uint64_t>{intact.checked, intact.verified, intact.failed}),
            (std::vector<std::uint64_t>{5, 5, 0}));

  // The last record of INBOX (saved after the folder was opened again) and the first of Sent.
  std::size_t last_inbox = file(mbox()).rfind("\nFrom ") + 1;
  damage(mbox(), file(mbox()).rfind("body"));
  damage(root.path() / "Sent.mbox", file(root.path() / "Sent.mbox").find("body"));
  StoreRecheck damaged = store.recheck(saving.manifest, records);
  EXPECT_EQ((std::vector<std::uint64_t>{damaged.checked, damaged.verified, damaged.failed}),
            (std::vector<std::uint64_t>{5, 3, 2}));
  EXPECT_EQ(damaged.failed_by_record, (std::vector<std::uint64_t>{1, 1}));
  EXPECT_EQ(damaged.issues, (std::vector<std::string>{
                                "INBOX.mbox: message at byte " + std::to_string(last_inbox) + " \u2014 content differs",
                                "Sent.mbox: message at byte 0 \u2014 content differs"}));
}

// Each record this run wrote is read back against its entry in the run's manifest and against the
// checksum of its bytes as written: an entry the record does not match, a separator line changed
// (the message itself intact) and a record without an entry each fail alone, while an entry kept
// from an earlier run is not read and a record left out of the run (its group stopped) splits the
// records into two stretches.
TEST_F(MboxGroups, EachRecordIsReadBackAgainstItsEntryAndItsBytesAsWritten) {
  auto earlier = save_alone(root.path(), dirs, "INBOX", "a@b x", message(1), 1);
  ASSERT_TRUE(earlier);
  SavingStore saving(root.path());
  add_manifest_entry(saving.manifest, "INBOX",
                     ManifestEntry{1, message(1).size(), earlier->message_sha256,
                                   PackedPlace(earlier->record_offset, earlier->record_len, earlier->quote_offsets)});
  auto inbox = saving.store.open_folder("INBOX", folder_place(dirs, "INBOX"));
  SenderDate envelope{"a@b", ""};
  OnSaved first_only = [&](const SaveOutcome& o) {
    add_manifest_entry(saving.manifest, "INBOX", o.entry.value());
    return false;
  };
  for (std::uint32_t uid : {2, 3}) inbox->save(MessageToSave{uid, uid, message(uid), &envelope}, first_only);
  inbox->settle(first_only);
  saving.save(*inbox, "INBOX", 4, "Subject: 4\n\nFrom here\n");
  std::vector<FolderRunRecord> records = {new_folder_run_record("INBOX", "INBOX", {}, {2, 3, 4}, 1)};
  const std::string text = file(mbox());
  std::vector<ManifestEntry>& entries = saving.manifest.folders.at(0).entries;
  ASSERT_EQ(entries.size(), 3u);
  const std::uint64_t second = entries[1].mbox.offset(), fourth = entries[2].mbox.offset();
  ASSERT_EQ(second, text.find("From a@b", 1));
  ASSERT_EQ(entries[2].mbox.quotes().size(), 1u);
  ASSERT_GT(fourth, second + entries[1].mbox.length());  // record 3 lies between

  struct Case {
    const char* what;
    std::function<void(ExportManifest&)> change;
    std::vector<std::string> issues;
  } cases[] = {
      {"intact", [](ExportManifest&) {}, {}},
      {"another checksum",
       [](ExportManifest& m) { m.folders[0].entries[1].sha256 = sha256_digest("other"); },
       {"INBOX.mbox: message at byte " + std::to_string(second) + " \u2014 content differs"}},
      {"another quote",
       [](ExportManifest& m) {
         ManifestEntry& e = m.folders[0].entries[2];
         e.mbox = PackedPlace(e.mbox.offset(), e.mbox.length(), std::vector<std::uint64_t>{e.mbox.quotes()[0] + 1});
       },
       {"INBOX.mbox: message at byte " + std::to_string(fourth) + " \u2014 content differs"}},
      {"separator changed",
       [&](ExportManifest&) { damage(mbox(), second + 6); },
       {"INBOX.mbox: message at byte " + std::to_string(second) + " \u2014 content differs"}},
      {"no entry",
       [](ExportManifest& m) { m.folders[0].entries.pop_back(); },
       {"INBOX.mbox: message at byte " + std::to_string(fourth) + " \u2014 no entry in the manifest"}},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(write_file(mbox(), text));
    ExportManifest manifest = saving.manifest;
    c.change(manifest);
    StoreRecheck r = saving.store.recheck(manifest, records);
    std::uint64_t failed = c.issues.size();
    EXPECT_EQ((std::vector<std::uint64_t>{r.checked, r.verified, r.failed}),
              (std::vector<std::uint64_t>{2, 2 - failed, failed}))
        << c.what;
    EXPECT_EQ(r.issues, c.issues) << c.what;
    EXPECT_EQ(r.failed_by_record, std::vector<std::uint64_t>{failed}) << c.what;
  }
}

}  // namespace
}  // namespace korvanta::backup
