// The check of a local backup copy against a real Dovecot, with the run's records built by hand:
// sorting of the run's UIDs, newcomers, renumbered folders, named missing messages, broken
// connections, and the MBOX re-read of appended messages.
#include "verification/local_copy_check.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "backup/eml_store.hpp"
#include "backup/manifest.hpp"
#include "backup/mbox_writer.hpp"
#include "backup/mbox_store.hpp"
#include "common/file_io.hpp"
#include "mail/folder_search.hpp"
#include "testkit/temp_dir.hpp"
#include "verification_mailbox.hpp"
#include "backup/tests/mbox_saved_alone.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using backup::FolderRunRecord;
using verifytest::dovecot;
using verifytest::kUser;

// A folder of `count` messages "<prefix>1" … on the shared server, created once per name.
std::vector<std::uint32_t> seeded_folder(const std::string& name, int count) {
  // A folder that already holds messages is returned as it is and `count` is then ignored. Tests
  // that need different contents therefore have to use different names.
  if (dovecot().uids(kUser, name).empty()) {
    std::vector<std::string> raws;
    for (int i = 1; i <= count; ++i) raws.push_back(verifytest::message(name + std::to_string(i)));
    dovecot().add_messages(kUser, name, raws);
  }
  return dovecot().uids(kUser, name);
}

// The mailbox serves as both names of the folder; a test that needs another backup name sets it
// afterwards. `uids` is the list the run worked from and may hold repeats, `saved` the part of it
// that reached the disk.
FolderRunRecord record(const std::string& mailbox, std::vector<std::uint32_t> uids,
                       std::vector<std::uint32_t> saved, std::optional<std::uint32_t> uid_validity = {}) {
  FolderRunRecord r = backup::new_folder_run_record(mailbox, mailbox, SearchPlan{}, std::move(uids), uid_validity);
  for (std::uint32_t uid : saved) r.saved_uids.insert(uid);
  return r;
}

// Opens a session of its own, so the fixture's connection isn't left with this folder selected.
std::uint32_t uid_validity_of(const std::string& folder) {
  auto session = open_imap_session(verifytest::account());
  return *examine_and_search(session, folder, "").uid_validity;
}

// Stands in for a finished run: tests fill or change the connection, the manifest and the append
// list, then call `check`. These members are new for each test, while the Dovecot server and its
// folders are shared between tests.
class LocalCopyCheckTest : public testing::Test {
 protected:
  // The account is kept beside the open session because a reconnect has to log in again with it.
  LocalCopyCheckTest() {
    connection.account = verifytest::account();
    connection.session = std::make_unique<ImapSession>(open_imap_session(connection.account));
  }

  VerificationResult check(const std::vector<FolderRunRecord>& records,
                           ExportFormat format = ExportFormat::Eml) {
    // Both stores are built for each call, so they reflect files and appends as they are at that
    // moment. Only one is handed on. The cast gives both branches the common base type, so the
    // reference binds to the store itself.
    backup::EmlStore eml(root.path(), backup::EmlStore::Held::Kept);
    backup::MboxStore mbox(root.path(), appends);
    const backup::MessageStore& store = format == ExportFormat::Mbox ? mbox : static_cast<backup::MessageStore&>(eml);
    return check_local_copy(backup::CopyCheckRequest{connection, records, manifest, store, link});
  }

  backup::RunConnection connection;
  // The manifest says "eml" in the MBOX test too. The result there still reports "mbox", so its
  // format does not come from here.
  backup::ExportManifest manifest = backup::new_export_manifest("backup", "erin@example.org", "127.0.0.1", "eml");
  std::vector<backup::MboxAppended> appends;
  testkit::TempDir root;
  verifytest::RecordingLink link;
};

TEST_F(LocalCopyCheckTest, SortsTheRunsUidsAndCountsNewcomers) {
  auto uids = seeded_folder("Sorting", 5);  // 1 … 5
  // 1, 2 saved; 3, 4 not saved but on the server; 9 gone from the server; 2 listed twice; 5 new.
  VerificationResult r = check({record("Sorting", {1, 2, 3, 4, 9, 2}, {1, 2})});
  ASSERT_EQ(r.folders.size(), 1u);
  const FolderCheck& f = r.folders[0];
  EXPECT_EQ(f.name, "Sorting");
  // Of the 6 listed, 1 and 2 are present, 3 and 4 missing and 9 is gone. That makes 5; the sixth
  // is the repeated 2, which counts as expected but not as present again.
  EXPECT_EQ((std::vector<std::uint64_t>{f.expected, f.present, f.missing, f.gone_during_run, f.new_during_run}),
            (std::vector<std::uint64_t>{6, 2, 2, 1, 1}));
  ASSERT_EQ(f.missing_items.size(), 2u);
  EXPECT_EQ(f.missing_items[0].uid, 3u);
  EXPECT_EQ(f.missing_items[0].subject, "Message Sorting3");
  EXPECT_EQ(f.missing_items[0].date, "Tue, 1 Dec 2026 10:00:00 +0100");
  EXPECT_EQ(f.missing_items[1].subject, "Message Sorting4");
  EXPECT_FALSE(f.unchecked);
  EXPECT_EQ(r.kind, "local");
  EXPECT_EQ(r.format, "eml");
  EXPECT_EQ(r.status, "incomplete");
  EXPECT_EQ(r.gone_during_run, 1u);

  // With the same folder and the five real UIDs saved, nothing is left over, and message 5 is no
  // longer a newcomer because the run listed it.
  VerificationResult whole = check({record("Sorting", uids, {uids.begin(), uids.end()})});
  EXPECT_EQ(whole.status, "complete");
  EXPECT_EQ(whole.folders[0].present, 5u);
  EXPECT_EQ(whole.folders[0].new_during_run, 0u);
}

TEST_F(LocalCopyCheckTest, FolderReasonsAndRenumbering) {
  auto uids = seeded_folder("Renumbering", 3);
  std::uint32_t validity = uid_validity_of("Renumbering");

  // The record lists three UIDs, but a folder whose list failed has no reliable number to expect,
  // so the result has to show 0.
  FolderRunRecord unread = record("Unread", {1, 2, 3}, {});
  unread.reason = "list_failed";
  FolderRunRecord earlier = record("Renumbering", uids, {uids[0]}, validity);
  earlier.reason = "uidvalidity_changed_earlier";
  // One more than the server's value makes the UIDs of this record belong to another numbering.
  // The reason is the same as in the record before it, so only the comparison with the server can
  // lead to `uidvalidity_changed`.
  FolderRunRecord changed = record("Renumbering", uids, {uids[0]}, validity + 1);
  changed.reason = "uidvalidity_changed_earlier";
  changed.backup_name = "Renumbering (new from 2026-03-01)";
  changed.former_backup_name = "Renumbering";
  auto commands_before = dovecot().mark_commands();
  VerificationResult r = check({unread, earlier, changed});

  EXPECT_EQ(r.folders[0].unchecked, "list_failed");
  EXPECT_EQ(r.folders[0].expected, 0u);
  // The mark was set just before the check, so these are the commands it caused. None may name the
  // unread folder: it is skipped without asking the server.
  for (const std::string& command : dovecot().commands_since(commands_before))
    EXPECT_EQ(command.find("Unread"), std::string::npos) << command;

  EXPECT_EQ(r.folders[1].unchecked, "uidvalidity_changed_earlier");
  EXPECT_EQ(r.folders[1].missing_items.at(0).subject, "Message Renumbering2");

  const FolderCheck& c = r.folders[2];
  EXPECT_EQ(c.unchecked, "uidvalidity_changed");
  EXPECT_EQ(c.name, "Renumbering (new from 2026-03-01)");
  // UIDs of different numberings can't be compared, so nothing counts as gone or new. The one
  // saved message is present and the other two are missing.
  EXPECT_EQ((std::vector<std::uint64_t>{c.present, c.missing, c.gone_during_run, c.new_during_run}),
            (std::vector<std::uint64_t>{1, 2, 0, 0}));
  EXPECT_EQ(c.missing_items.at(0).subject, "");  // not looked up without the server's list
  ASSERT_EQ(r.renumbered.size(), 1u);
  EXPECT_EQ(r.renumbered[0].folder, "Renumbering");
  EXPECT_EQ(r.renumbered[0].saved_to, "Renumbering (new from 2026-03-01)");
  EXPECT_EQ(r.status, "incomplete");
}

TEST_F(LocalCopyCheckTest, NamesAtMostFiftyMissingMessagesOverAllFolders) {
  auto uids = seeded_folder("Many", 40);
  // Three records of 40 unsaved messages make 120 missing. The first uses up 40 of the 50 names,
  // the second the remaining 10, and the third gets none, but the count still includes them all.
  VerificationResult r = check({record("Many", uids, {}), record("Many", uids, {}), record("Many", uids, {})});
  EXPECT_EQ(r.folders[0].missing_items.size(), 40u);
  EXPECT_EQ(r.folders[1].missing_items.size(), 10u);
  EXPECT_EQ(r.folders[1].missing_items.back().subject, "Message Many10");
  EXPECT_TRUE(r.folders[2].missing_items.empty());
  EXPECT_EQ(r.missing, 120u);
}

TEST_F(LocalCopyCheckTest, AFailedSearchCountsTheUnsavedAsMissingAndTheNextFolderIsSearched) {
  auto uids = seeded_folder("Searched", 2);
  // The first folder doesn't exist on the server, so its search fails while the connection stays
  // usable for the second one.
  VerificationResult r = check({record("No such folder", {1, 2, 3}, {1}), record("Searched", {uids[0]}, {})});
  const FolderCheck& gone = r.folders[0];
  EXPECT_EQ((std::vector<std::uint64_t>{gone.present, gone.missing, gone.gone_during_run, gone.new_during_run}),
            (std::vector<std::uint64_t>{1, 2, 0, 0}));
  EXPECT_FALSE(gone.unchecked);
  EXPECT_EQ(gone.missing_items.at(0).subject, "");
  // The folder holds two messages and its record lists only the first, so finding one newcomer
  // proves that the server was asked.
  EXPECT_EQ(r.folders[1].new_during_run, 1u);  // searched again
  EXPECT_EQ(r.folders[1].missing_items.at(0).subject, "Message Searched1");
}

TEST_F(LocalCopyCheckTest, ABrokenConnectionIsReconnectedWithinTheRunsBudget) {
  auto uids = seeded_folder("Reconnect", 2);
  // Drops the session the fixture has already opened, so the check finds it broken on first use.
  dovecot().kick(kUser);
  VerificationResult r = check({record("Reconnect", uids, {uids[0]})});
  EXPECT_EQ(connection.reconnect_count, 1u);
  EXPECT_EQ(r.folders[0].missing_items.at(0).subject, "Message Reconnect2");
  EXPECT_EQ(r.folders[0].new_during_run, 0u);
}

TEST_F(LocalCopyCheckTest, WithoutAReconnectTheCheckGoesOnWithoutTheServer) {
  auto uids = seeded_folder("Unreachable", 2);
  // Two ways to fail: first the budget has room but the password is wrong, then the password is
  // right but the budget is used up.
  for (bool budget_spent : {false, true}) {
    // The pass before leaves a broken session and a changed password behind, so the new session
    // uses a fresh account. The password is changed only after this login.
    connection.session = std::make_unique<ImapSession>(open_imap_session(verifytest::account()));
    connection.account.password = budget_spent ? verifytest::account().password : "wrong";
    connection.reconnect_count = budget_spent ? backup::kReconnectLimit : 0;
    dovecot().kick(kUser);
    // UID 77 isn't on the server and would count as gone if its list could be read. Without the
    // list it has to count as missing.
    VerificationResult r = check({record("Unreachable", uids, {}), record("Unreachable", {uids[1], 77}, {})});
    for (const FolderCheck& f : r.folders) {
      EXPECT_EQ(f.missing, f.expected) << budget_spent;  // nothing gone, nothing new without the server
      EXPECT_EQ(f.new_during_run, 0u) << budget_spent;
      for (const MissingItem& item : f.missing_items) EXPECT_EQ(item.subject, "") << budget_spent;
    }
    // Two folders are checked, yet the count rises by only one: after a failed reconnect the
    // second folder doesn't try again. With the budget spent, the refused attempt is counted as
    // well, which gives one more than the limit.
    EXPECT_EQ(connection.reconnect_count, budget_spent ? backup::kReconnectLimit + 1 : 1u);
  }
}

TEST_F(LocalCopyCheckTest, MboxMessagesAreReadBackAndUnquoted) {
  backup::FolderDirs dirs = backup::assign_folder_dirs({}, {"INBOX", "Sent"});
  std::vector<backup::MboxAppendInfo> inbox;
  // Does by hand the three steps the check relies on: write the message to the MBOX file, enter
  // its hash and place in the manifest, and note the appended range. The assertion inside leaves
  // only this lambda, not the test.
  auto append = [&](const std::string& folder, const std::string& bytes, std::uint64_t uid) {
    auto info = backup::save_alone(root.path(), dirs, folder, "sender@example.org", bytes, uid);
    ASSERT_TRUE(info) << info.error();
    backup::add_manifest_entry(manifest, folder,
                               backup::ManifestEntry{uid, bytes.size(), info->message_sha256,
                                                     backup::PackedPlace(info->record_offset, info->record_len,
                                                                         info->quote_offsets)});
    // A new append list starts whenever the folder changes, so messages of one folder have to be
    // appended one after the other. Here that gives INBOX at index 0 and Sent at index 1.
    if (appends.empty() || appends.back().folder() != folder)
      appends.emplace_back(folder, backup::mbox_path_for_folder(dirs, root.path(), folder));
    appends.back().add(info->record_offset, info->record_len, info->record_sha256);
    if (folder == "INBOX") inbox.push_back(*info);
  };
  // Both body lines begin with "From " and are quoted in the file, which gives the two quote
  // offsets asserted below.
  append("INBOX", "Subject: a\r\n\r\nFrom the start.\r\nFrom here.\r\n", 1);
  append("INBOX", "Subject: b\r\n\r\nPlain.\r\n", 2);
  append("Sent", "Subject: c\r\n\r\nSent.\r\n", 3);
  ASSERT_EQ(appends.size(), 2u);
  ASSERT_EQ(inbox[0].quote_offsets.size(), 2u);
  // The records list no UIDs, because this test is about reading messages back from disk and not
  // about comparing with the server.
  std::vector<FolderRunRecord> records = {record("INBOX", {}, {}), record("Sent", {}, {})};

  VerificationResult intact = check(records, ExportFormat::Mbox);
  EXPECT_EQ(intact.format, "mbox");
  EXPECT_EQ((std::vector<std::uint64_t>{intact.hash_checked, intact.hash_verified, intact.hash_failed}),
            (std::vector<std::uint64_t>{3, 3, 0}));
  EXPECT_TRUE(intact.hash_issues.empty());
  EXPECT_EQ(intact.status, "complete");

  // One byte of the second message changed on disk; the first message's quote moved in its entry.
  fs::path mbox = appends[0].mbox_path();
  std::string bytes = *read_file(mbox);
  // Flipping one bit changes the content but keeps the length, so the offsets of the records stay
  // valid.
  bytes[inbox[1].record_offset + inbox[1].record_len - 4] ^= 1;
  write_file(mbox, bytes);
  std::vector<std::uint64_t> moved = inbox[0].quote_offsets;
  moved[0] += 1;
  // The bytes of the first message are untouched. Its entry now points one byte past the first
  // quote mark, so undoing the quoting gives other content and the hash no longer fits.
  manifest.folders[0].entries[0].mbox = backup::PackedPlace(inbox[0].record_offset, inbox[0].record_len, moved);
  VerificationResult damaged = check(records, ExportFormat::Mbox);
  EXPECT_EQ(damaged.hash_issues,
            (std::vector<std::string>{"INBOX.mbox: message at byte 0 \u2014 content differs",
                                      "INBOX.mbox: message at byte " + std::to_string(inbox[1].record_offset) +
                                          " \u2014 content differs"}));
  EXPECT_EQ(damaged.folders[0].hash_failed, 2u);
  EXPECT_EQ(damaged.folders[1].hash_failed, 0u);
  EXPECT_EQ(damaged.hash_verified, 1u);
  EXPECT_EQ(damaged.status, "incomplete");
  EXPECT_EQ(link.debug_lines.back(), "CHECK: " + damaged.hash_issues.back());

  fs::remove(appends[1].mbox_path());
  VerificationResult deleted = check(records, ExportFormat::Mbox);
  // The two INBOX problems are still there and come first, so the deleted file's message is the
  // last. It carries the system's error text instead of a content difference.
  EXPECT_EQ(deleted.hash_issues.back(),
            "Sent.mbox: message at byte 0 \u2014 " + appends[1].mbox_path().string() + ": No such file or directory");
  EXPECT_EQ(deleted.folders[1].hash_failed, 1u);
}

TEST_F(LocalCopyCheckTest, OnlyTheFirstTwentyProblemsReachTheDebugLog) {
  // Enters 25 messages whose files were never written, so each one is a problem. The result keeps
  // them all, and only the debug log stops after 20.
  for (std::uint64_t uid = 1; uid <= 25; ++uid) backup::add_manifest_entry(manifest, "INBOX", uid, "gone");
  VerificationResult r = check({record("INBOX", {}, {})});
  EXPECT_EQ(r.hash_issues.size(), 25u);
  EXPECT_EQ(r.hash_failed, 25u);
  EXPECT_EQ(r.folders[0].hash_failed, 25u);
  ASSERT_EQ(link.debug_lines.size(), 20u);
  EXPECT_EQ(link.debug_lines[0], "CHECK: Missing: INBOX/1.eml");
  EXPECT_EQ(link.debug_lines[19], "CHECK: Missing: INBOX/20.eml");
}

}  // namespace
}  // namespace korvanta
