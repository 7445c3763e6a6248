// Two backup runs of accounts whose folder names collide with the backup's own names: a folder
// beside another one's MBOX file, folders named like the program's files, and a lost folder map
// with a folder that differs from another only in its Unicode form; and messages deleted on the
// server between the runs. Every message must be saved under its own folder and UID (those deleted
// since stay, and stay in the manifest), the program's files stay where they are, and
// verify_export finds the export verified without changing a byte of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "backup/backup_lock.hpp"
#include "backup/eml_files.hpp"
#include "backup/folder_map.hpp"
#include "backup/message_files.hpp"
#include "backup/manifest.hpp"
#include "backup/mbox_files.hpp"
#include "backup/own_files.hpp"
#include "common/modified_utf7.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/backup_copy_check.hpp"
#include "verification/export_verification.hpp"
#include "verification_mailbox.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

const std::string kCafeNfc = "Caf\u00e9";
const std::string kCafeNfd = "Cafe\u0301";

enum class MapLoss { None, Deleted, Unreadable };  // what becomes of the folder map between the runs

struct Case {
  std::string what;
  ExportFormat format;
  std::vector<std::string> folders;        // on the server from the start
  std::vector<std::string> later_folders;  // made between the runs
  MapLoss map_loss = MapLoss::None;
  bool expunge_first = false;  // each folder's first message is deleted on the server between the runs
};

const std::vector<std::string> kOwnFileNames = {".backup.lock", ".folder_map.json", ".backup_info", ".last_run",
                                                ".manifest.json", ".checked_files"};

std::vector<Case> cases() {
  return {
      {"Work beside Work.mbox (MBOX)", ExportFormat::Mbox, {"Work", "Work.mbox"}, {}},
      {"Work beside Work.mbox (EML)", ExportFormat::Eml, {"Work", "Work.mbox"}, {}},
      {"program's own file names (EML)", ExportFormat::Eml, kOwnFileNames, {}},
      {"program's own file names (MBOX)", ExportFormat::Mbox, kOwnFileNames, {}},
      {"lost folder map, NFD then NFC (EML)", ExportFormat::Eml, {kCafeNfd}, {kCafeNfc}, MapLoss::Deleted},
      {"lost folder map, NFD then NFC (MBOX)", ExportFormat::Mbox, {kCafeNfd}, {kCafeNfc}, MapLoss::Deleted},
      {"unreadable folder map, NFD then NFC (EML)", ExportFormat::Eml, {kCafeNfd, "Work"}, {kCafeNfc}, MapLoss::Unreadable},
      {"messages deleted on the server (EML)", ExportFormat::Eml, {"Work", kCafeNfc}, {}, MapLoss::None, true},
      {"messages deleted on the server (MBOX)", ExportFormat::Mbox, {"Work", kCafeNfc}, {}, MapLoss::None, true},
  };
}

std::string user_of(std::size_t i) { return "names" + std::to_string(i); }

testkit::Dovecot& server() {
  static std::unique_ptr<testkit::Dovecot> d = [] {
    testkit::DovecotOptions options;
    for (std::size_t i = 0; i < cases().size(); ++i) options.users.push_back({user_of(i), "pw", ""});
    options.fs_layout = true;
    return std::make_unique<testkit::Dovecot>(options);
  }();
  return *d;
}

std::string message_of(const std::string& folder, int n) {
  return "From: Sender <sender@example.org>\r\nTo: someone@example.org\r\nSubject: " + folder + " " +
         std::to_string(n) + "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\nMessage-ID: <" + sha256_hex(folder) + "." +
         std::to_string(n) + "@example.org>\r\n\r\nThis is message " + std::to_string(n) + " of " + folder + ".\r\n";
}

// Folder -> UID -> the message as the server holds it.
using ServerMail = std::map<std::string, std::map<std::uint32_t, std::string>>;

void add_mail(ServerMail& mail, const std::string& user, const std::string& folder, std::vector<int> numbers) {
  std::vector<std::string> raws;
  for (int n : numbers) raws.push_back(message_of(folder, n));
  server().add_messages(user, folder, raws);
  std::vector<std::uint32_t> uids = server().uids(user, folder);
  ASSERT_EQ(uids.size(), mail[folder].size() + raws.size()) << folder;
  for (std::size_t i = 0; i < raws.size(); ++i) mail[folder][uids[mail[folder].size()]] = raws[i];
}

backup::BackupJob job_of(const std::string& user, const fs::path& destination, ExportFormat format) {
  backup::BackupJob job;
  job.source.email = user + "@example.org";
  job.source.imap_host = "127.0.0.1";
  job.source.imap_port = server().plain_port();
  job.source.encryption = Encryption::None;
  job.source.username = user;
  job.source.password = "pw";
  job.destination = {destination.string(), format, std::nullopt};
  job.locale = "en";
  return job;
}

// Every path below the folder with its kind and, for files, its content.
std::map<std::string, std::string> tree_of(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string rel = e.path().lexically_relative(root).string();
    out[rel] = e.is_directory() ? "dir" : "file " + read_file(e.path()).value_or("(unreadable)");
  }
  return out;
}

// The folders' files against the server: each EML file is its folder's message of that UID, each
// MBOX file holds the folder's messages in UID order, and every message of the server is there.
void expect_saved_as_on_server(const fs::path& root, ExportFormat format, const ServerMail& mail) {
  std::vector<std::string> names;  // as the server lists them
  for (const auto& [shown, messages] : mail) names.push_back(encode_modified_utf7(shown));
  backup::FolderDirs dirs = backup::load_folder_map(root, names, backup::UnreadableMap::Left).dirs;
  for (const auto& [shown, messages] : mail) {
    std::string folder = encode_modified_utf7(shown);
    if (format == ExportFormat::Eml) {
      std::size_t files = 0;
      fs::path dir = backup::folder_path(root, dirs, folder);
      ASSERT_TRUE(fs::is_directory(dir)) << shown << ": " << dir;
      for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".eml") continue;
        files += 1;
        auto uid = static_cast<std::uint32_t>(std::stoul(e.path().stem().string()));
        auto expected = messages.find(uid);
        ASSERT_NE(expected, messages.end()) << shown << ": " << e.path();
        EXPECT_EQ(read_file(e.path()), expected->second) << shown << " UID " << uid;
      }
      EXPECT_EQ(files, messages.size()) << shown;
      continue;
    }
    std::string text = read_file(backup::mbox_path_for_folder(dirs, root, folder)).value_or("");
    std::size_t at = 0;
    for (const auto& [uid, raw] : messages) {
      ASSERT_TRUE(text.compare(at, 5, "From ") == 0) << shown << " UID " << uid << " at " << at;
      at = text.find('\n', at) + 1;
      ASSERT_EQ(text.substr(at, raw.size()), raw) << shown << " UID " << uid;
      at += raw.size();
      ASSERT_EQ(text.substr(at, 1), "\n") << shown << " UID " << uid;
      at += 1;
    }
    EXPECT_EQ(at, text.size()) << shown << ": more in the MBOX file than the server holds";
  }
}

// The manifest names each message file of the backup folder, and nothing else.
void expect_manifest_lists_the_saved_messages(const fs::path& root, const ServerMail& mail) {
  std::map<std::string, std::vector<std::uint64_t>> listed, saved;
  for (const backup::FolderManifest& f : backup::read_export_manifest(root).folders)
    for (const backup::ManifestEntry& e : f.entries) listed[f.name].push_back(e.uid);
  for (const auto& [shown, messages] : mail)
    for (const auto& [uid, raw] : messages) saved[encode_modified_utf7(shown)].push_back(uid);
  for (auto& [name, uids] : listed) std::sort(uids.begin(), uids.end());
  EXPECT_EQ(listed, saved);
}

void expect_own_files_in_place(const fs::path& root) {
  for (const char* own : {backup::kLockFile, backup::kFolderMapFile, backup::kBackupInfoFile, backup::kLastRunFile,
                          backup::kManifestFile})
    EXPECT_TRUE(fs::is_regular_file(root / own)) << own;
  EXPECT_TRUE(read_file(root / backup::kBackupInfoFile).value_or("").starts_with("Source: ")) << "backup info replaced";
  EXPECT_NO_THROW(backup::read_export_manifest(root));
}

void run_backup(const backup::BackupJob& job, const std::string& what, int run) {
  verifytest::RecordingLink link;
  BackupCopyCheck check;
  backup::run_local_export_thread(job, link, &check);
  EXPECT_TRUE(link.errors.empty()) << what << " run " << run << ": " << link.errors.front();
  for (const std::string& line : link.log_lines)
    EXPECT_EQ(line.find("Renamed backup folder"), std::string::npos) << what << " run " << run << ": " << line;
  ASSERT_TRUE(link.verification) << what << " run " << run;
  EXPECT_EQ((*link.verification)["status"], "complete") << what << " run " << run << ": " << *link.verification;
}

// Two runs of the case on the account of `user`, then verify_export.
void two_runs(const Case& c, const std::string& user) {
  testkit::TempDir destination;
  ServerMail mail;
  for (const std::string& folder : c.folders) ASSERT_NO_FATAL_FAILURE(add_mail(mail, user, folder, {1, 2}));
  backup::BackupJob job = job_of(user, destination.path(), c.format);
  ASSERT_NO_FATAL_FAILURE(run_backup(job, c.what, 1));

  fs::path root = fs::directory_iterator(destination.path())->path();
  for (const std::string& folder : c.folders) ASSERT_NO_FATAL_FAILURE(add_mail(mail, user, folder, {3}));
  for (const std::string& folder : c.later_folders) ASSERT_NO_FATAL_FAILURE(add_mail(mail, user, folder, {1, 2, 3}));
  if (c.map_loss == MapLoss::Unreadable) write_file(root / backup::kFolderMapFile, "{ not a folder map");
  if (c.map_loss == MapLoss::Deleted) fs::remove(root / backup::kFolderMapFile);
  if (c.expunge_first)
    for (const std::string& folder : c.folders) server().doveadm({"expunge", "-u", user, "mailbox", folder, "uid", "1"});
  ASSERT_NO_FATAL_FAILURE(run_backup(job, c.what, 2));

  ASSERT_NO_FATAL_FAILURE(expect_saved_as_on_server(root, c.format, mail));
  expect_manifest_lists_the_saved_messages(root, mail);
  expect_own_files_in_place(root);

  if (c.map_loss != MapLoss::None) write_file(root / backup::kFolderMapFile, "{ lost again");
  auto before = tree_of(root);
  auto verified = verify_export_manifest(root / backup::kManifestFile, root);
  ASSERT_TRUE(verified) << verified.error();
  EXPECT_EQ(verified->status, "verified") << export_check_json(*verified);
  EXPECT_EQ(verified->failed + verified->missing, 0u) << export_check_json(*verified);
  EXPECT_TRUE(tree_of(root) == before) << "verify_export changed the export";
}

TEST(FolderNamesBackup, EveryFolderIsSavedUnderItsOwnNameOverTwoRuns) {
  std::vector<Case> all = cases();
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].what);
    two_runs(all[i], user_of(i));
  }
}

}  // namespace
}  // namespace korvanta
