/*
 * Backs up mailboxes that are large in message count and in message size and compares what was
 * saved with what was put on the server, once as single message files and once as an mbox file.
 * Each test fills the fixture's server, runs the job and then reads the backup directory. The
 * count of fetched UIDs, taken before and after a second run, shows that an unchanged mailbox is
 * not fetched again.
 */
#include <gtest/gtest.h>

#include "backup/eml_files.hpp"
#include "backup/folder_map.hpp"
#include "backup/message_files.hpp"
#include "backup/manifest.hpp"
#include "backup_fixture.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"

namespace korvanta::backup {
namespace {

class LargeBackupTest : public BackupFixture {};

TEST_F(LargeBackupTest, TenThousandMessagesAndOneOfTwentyMegabytes) {
  std::vector<std::string> raws;
  for (int i = 0; i < 10000; ++i) raws.push_back(test_message("t" + std::to_string(i), 2000));
  server.add_messages("alice", "INBOX", raws);
  server.create_folder("alice", "Big");
  std::string big = test_message("big", 20 * 1024 * 1024);
  server.add_messages("alice", "Big", {big});

  RunResult first = run(job());
  ASSERT_FALSE(first.failure) << *first.failure;
  std::filesystem::path root = backup_root();
  ExportManifest m = read_export_manifest(root);
  EXPECT_EQ(m.total_messages, 10001u);
  FolderDirs dirs = load_folder_map(root, {}, UnreadableMap::Left).dirs;
  std::vector<std::uint32_t> uids = server.uids("alice", "INBOX");
  ASSERT_EQ(uids.size(), 10000u);
  // Every 997th message is compared with its source, from 0 to 9970, which makes 11. The loop over
  // the manifest below covers every file, but only against the checksum recorded for it.
  for (std::size_t i = 0; i < uids.size(); i += 997)
    EXPECT_EQ(*read_file(folder_path(root, dirs, "INBOX") / eml_file_name(uids[i])), raws[i]) << uids[i];
  for (const FolderManifest& f : m.folders)
    for (const ManifestEntry& e : f.entries)
      ASSERT_EQ(sha256_hex(*read_file(folder_path(root, dirs, f.name) / eml_file_name(e.uid))), e.sha256.hex());
  EXPECT_EQ(*read_file(folder_path(root, dirs, "Big") / eml_file_name(server.uids("alice", "Big").front())), big);
  EXPECT_EQ(files_ending(root, ".eml").size(), 10001u);

  std::size_t fetched = uids_fetched();
  EXPECT_EQ(fetched, 10001u);
  RunResult again = run(job());
  ASSERT_FALSE(again.failure);
  EXPECT_EQ(uids_fetched(), fetched);
  EXPECT_EQ(read_export_manifest(root).manifest_hash, m.manifest_hash);
}

TEST_F(LargeBackupTest, TwentyMegabyteMessageInAnMboxFile) {
  std::string big = test_message("big", 20 * 1024 * 1024, "From the start of the body\r\n");
  server.add_messages("alice", "INBOX", {test_message("small"), big});
  ASSERT_FALSE(run(job(ExportFormat::Mbox)).failure);
  std::string mbox = *read_file(backup_root(ExportFormat::Mbox) / "INBOX.mbox");
  std::string quoted = big;
  // The four characters of the blank line are replaced by the same four and a ">", so the body
  // line reads ">From the start" and the record is one byte longer than the message.
  quoted.replace(quoted.find("\r\n\r\nFrom the start"), 4, "\r\n\r\n>");
  std::size_t at = mbox.find(quoted);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(mbox.size(), at + quoted.size() + 1);  // the record ends with the message and one blank line
}

}  // namespace
}  // namespace korvanta::backup
