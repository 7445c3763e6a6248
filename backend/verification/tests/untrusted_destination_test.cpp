// Backups into a destination another user prepared or damaged afterwards: links planted where the
// run writes are never written through and end the run naming them, named pipes and devices in the
// place of its files hold nothing up, an MBOX file emptied, cut or deleted is saved again, and what
// the run makes is the user's alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/local_time.hpp"
#include "backup/manifest.hpp"
#include "testkit/run_process.hpp"
#include "testkit/system_user.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/backup_copy_check.hpp"
#include "verification/export_verification.hpp"
#include "verification_mailbox.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVictimText = "export EDITOR=vi\n";

fs::path backup_folder(const fs::path& destination, ExportFormat format) {
  return destination / (std::string("backup-") + verifytest::kUser + "@example.org-" +
                        (format == ExportFormat::Mbox ? "mbox" : "eml"));
}

verifytest::RecordingLink run_checked_backup(const fs::path& destination, ExportFormat format) {
  verifytest::RecordingLink link;
  BackupCopyCheck check;
  backup::run_local_export_thread(verifytest::backup_job(destination, format), link, &check);
  return link;
}

std::string all_errors(const verifytest::RecordingLink& link) {
  std::string out;
  for (const std::string& e : link.errors) out += e + "\n";
  return out;
}

std::string report_name(std::chrono::system_clock::time_point when) {
  return "Verification-report-" + local_time_text(when, "%Y-%m-%d-%H%M") + ".txt";
}

TEST(UntrustedDestination, PlantedLinkIsNeverWrittenThroughAndEndsTheRunNamingIt) {
  auto now = std::chrono::system_clock::now();
  struct Case {
    const char* name;
    ExportFormat format;
    std::vector<std::string> links;  // relative to the backup folder
  } cases[] = {
      {"mbox file", ExportFormat::Mbox, {"INBOX.mbox"}},
      {"eml part", ExportFormat::Eml, {"INBOX/.1.eml.part"}},
      {"manifest", ExportFormat::Eml, {".manifest.json"}},
      {"manifest part", ExportFormat::Eml, {".manifest.json.part"}},
      {"folder map part", ExportFormat::Eml, {".folder_map.json.part"}},
      {"uidvalidity", ExportFormat::Eml, {"INBOX/.uidvalidity"}},
      {"report", ExportFormat::Eml, {report_name(now), report_name(now + std::chrono::minutes(1))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempDir destination, victim_home;
    fs::path victim = victim_home.path() / ".bashrc";
    ASSERT_FALSE(write_file(victim, kVictimText));
    fs::path root = backup_folder(destination.path(), c.format);
    for (const std::string& link : c.links) {
      fs::create_directories((root / link).parent_path());
      fs::create_symlink(victim, root / link);
    }
    verifytest::RecordingLink run = run_checked_backup(destination.path(), c.format);
    EXPECT_EQ(*read_file(victim), kVictimText);
    bool named = false;
    for (const std::string& link : c.links) {
      EXPECT_TRUE(fs::is_symlink(root / link));
      named = named || all_errors(run).find((root / link).string()) != std::string::npos;
    }
    EXPECT_TRUE(named) << all_errors(run);
    ASSERT_FALSE(run.log_lines.empty());
    EXPECT_EQ(run.log_lines.back().find("Job completed successfully"), std::string::npos) << run.log_lines.back();
  }
}

// Another user of the machine, made for the test, prepares the shared destination as ssh would
// refuse to find its own folder: their folder and MBOX file where the backup goes, the user's
// earlier backup swapped for theirs, a file open to others or to a group of another user.
// Nothing is appended to any of them, and the run stops naming the path and the reason.
TEST(UntrustedDestination, AFolderOrFileNotTheUsersOwnIsNeverWrittenTo) {
  testkit::SystemUser other("kvother");
  ASSERT_TRUE(other.available()) << other.why_not();
  const std::string theirs = "owned by user " + std::to_string(other.uid()) + " (" + other.name() +
                             "), not by user 0 (root) who runs the program";
  struct Case {
    const char* name;
    bool earlier_run;
    std::function<void(const fs::path& destination, const fs::path& root, const fs::path& victim)> plant;
    const char* at;  // below the backup folder; "" for the folder itself
    std::string reason;
  } cases[] = {
      {"their 0777 folder with their 0666 file in a 1777 destination", false,
       [&](const fs::path& destination, const fs::path& root, const fs::path&) {
         fs::permissions(destination, fs::perms::all | fs::perms::sticky_bit);
         fs::create_directory(root);
         ASSERT_FALSE(write_file(root / "INBOX.mbox", ""));
         fs::permissions(root, fs::perms::all);
         fs::permissions(root / "INBOX.mbox", fs::perms(0666));
         other.give_all(root);
       },
       "", theirs},
      {"the user's folder swapped for theirs in a 0777 destination", true,
       [&](const fs::path& destination, const fs::path& root, const fs::path&) {
         fs::permissions(destination, fs::perms::all);
         fs::rename(root, destination / "aside");
         fs::copy(destination / "aside", root, fs::copy_options::recursive);
         fs::permissions(root, fs::perms(0755));
         other.give_all(root);
       },
       "", theirs},
      {"their 0666 file in the user's folder", false,
       [&](const fs::path&, const fs::path& root, const fs::path&) {
         ASSERT_TRUE(FolderHandle::open(root, {}, IfMissing::Create));
         ASSERT_FALSE(write_file(root / "INBOX.mbox", ""));
         fs::permissions(root / "INBOX.mbox", fs::perms(0666));
         other.give(root / "INBOX.mbox");
       },
       "INBOX.mbox", theirs},
      {"the user's file open to a group of another user", false,
       [&](const fs::path&, const fs::path& root, const fs::path&) {
         ASSERT_TRUE(FolderHandle::open(root, {}, IfMissing::Create));
         ASSERT_FALSE(write_file(root / "INBOX.mbox", ""));
         fs::permissions(root / "INBOX.mbox", fs::perms(0620));
         ASSERT_EQ(::lchown((root / "INBOX.mbox").c_str(), ::geteuid(), other.gid()), 0);
       },
       "INBOX.mbox", "writable by its group or others (mode 0620)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempDir destination, victim_home;
    fs::path victim = victim_home.path() / ".bashrc";
    ASSERT_FALSE(write_file(victim, kVictimText));
    fs::path root = backup_folder(destination.path(), ExportFormat::Mbox);
    if (c.earlier_run) run_checked_backup(destination.path(), ExportFormat::Mbox);
    c.plant(destination.path(), root, victim);
    std::map<fs::path, std::string> before;
    for (const fs::path& file : {root / "INBOX.mbox", destination.path() / "aside" / "INBOX.mbox"})
      if (fs::exists(file)) before[file] = *read_file(file);

    verifytest::RecordingLink run = run_checked_backup(destination.path(), ExportFormat::Mbox);
    EXPECT_EQ(*read_file(victim), kVictimText);
    for (const auto& [file, bytes] : before) EXPECT_EQ(*read_file(file), bytes) << file;
    fs::path at = std::string(c.at).empty() ? root : root / c.at;
    EXPECT_NE(all_errors(run).find(at.string() + ": " + c.reason), std::string::npos) << all_errors(run);
    ASSERT_FALSE(run.log_lines.empty());
    EXPECT_EQ(run.log_lines.back().find("Job completed successfully"), std::string::npos) << run.log_lines.back();
    fs::permissions(destination.path(), fs::perms::owner_all);
  }
}

// Every entry of the backup folder as a umask of 002 leaves what the user makes or copies: open
// to its group. `gid`: the group it is given.
void open_to_group(const fs::path& root, gid_t gid) {
  auto open = [&](const fs::path& entry) {
    fs::permissions(entry, fs::perms::group_read | fs::perms::group_write, fs::perm_options::add);
    ASSERT_EQ(::lchown(entry.c_str(), ::geteuid(), gid), 0) << entry;
  };
  open(root);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_symlink()) open(entry.path());
}

// Names below the folder that end in ".bad" or hold ".bad.".
std::vector<std::string> set_aside_names(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = entry.path().filename().string();
    if (name.ends_with(".bad") || name.find(".bad.") != std::string::npos) names.push_back(entry.path().string());
  }
  return names;
}

// A backup folder open to its group, when that group has no member but the user (a user private
// group, as Debian and Fedora make them, here the group of the user the test runs as), is the
// user's own: the next run of either format saves into it and sets nothing aside. Beside it, the
// same folder open to the group of another user is refused.
TEST(UntrustedDestination, AFolderOpenToTheUsersPrivateGroupIsUsedByTheNextRun) {
  testkit::SystemUser other("kvgroup");
  ASSERT_TRUE(other.available()) << other.why_not();
  for (ExportFormat format : {ExportFormat::Mbox, ExportFormat::Eml}) {
    SCOPED_TRACE(format == ExportFormat::Mbox ? "mbox" : "eml");
    testkit::TempDir destination;
    run_checked_backup(destination.path(), format);
    fs::path root = backup_folder(destination.path(), format);
    ASSERT_NO_FATAL_FAILURE(open_to_group(root, ::getegid()));
    verifytest::RecordingLink again = run_checked_backup(destination.path(), format);
    EXPECT_TRUE(again.errors.empty()) << all_errors(again);
    EXPECT_TRUE(again.warnings.empty()) << testing::PrintToString(again.warnings);
    EXPECT_TRUE(set_aside_names(root).empty()) << testing::PrintToString(set_aside_names(root));
    ASSERT_TRUE(again.verification);
    EXPECT_EQ((*again.verification)["status"], "complete");

    ASSERT_NO_FATAL_FAILURE(open_to_group(root, other.gid()));
    verifytest::RecordingLink refused = run_checked_backup(destination.path(), format);
    EXPECT_NE(all_errors(refused).find(root.string() + ": writable by its group or others (mode 0"), std::string::npos)
        << all_errors(refused);
  }
}

// A snapshot of the backup folder made by hard links (`cp -al`, as snapshot tools make them) shares
// every file with it: the next run of either format saves the new mail, sets nothing aside and
// changes no file of the snapshot, each file it changes in place getting a copy of its own first.
TEST(UntrustedDestination, AHardLinkSnapshotKeepsItsBytesAndTheNextRunSavesTheNewMail) {
  for (ExportFormat format : {ExportFormat::Mbox, ExportFormat::Eml}) {
    SCOPED_TRACE(format == ExportFormat::Mbox ? "mbox" : "eml");
    testkit::TempDir destination;
    auto run = [&] {
      verifytest::RecordingLink link;
      BackupCopyCheck check;
      backup::run_local_export_thread(
          verifytest::backup_job(destination.path(), format, "en", verifytest::kChangingUser), link, &check);
      return link;
    };
    run();
    fs::path root = destination.path() /
                    (std::string("backup-") + verifytest::kChangingUser + "@example.org-" +
                     (format == ExportFormat::Mbox ? "mbox" : "eml")),
             snapshot = destination.path() / "snapshot";
    testkit::ProcessResult copied = testkit::run_process({"cp", "-al", root.string(), snapshot.string()});
    ASSERT_EQ(copied.exit_code, 0) << copied.err;
    std::map<fs::path, std::string> before;
    for (const auto& entry : fs::recursive_directory_iterator(snapshot))
      if (entry.is_regular_file()) before[entry.path()] = *read_file(entry.path());
    ASSERT_GT(before.size(), 5u);
    std::string id = std::string("snapshot-") + (format == ExportFormat::Mbox ? "mbox" : "eml");
    verifytest::dovecot().add_messages(verifytest::kChangingUser, "INBOX", {verifytest::message(id)});

    verifytest::RecordingLink again = run();
    EXPECT_TRUE(again.errors.empty()) << all_errors(again);
    EXPECT_TRUE(again.warnings.empty()) << testing::PrintToString(again.warnings);
    EXPECT_TRUE(set_aside_names(root).empty()) << testing::PrintToString(set_aside_names(root));
    ASSERT_TRUE(again.verification);
    EXPECT_EQ((*again.verification)["status"], "complete") << again.verification->dump(1);
    EXPECT_EQ(backup::read_export_manifest(root).total_messages,
              backup::read_export_manifest(snapshot).total_messages + 1);
    if (format == ExportFormat::Mbox) {
      EXPECT_NE(read_file(root / "INBOX.mbox")->find("Hello " + id), std::string::npos);
    }
    for (const auto& [file, bytes] : before) EXPECT_EQ(*read_file(file), bytes) << file;
  }
}

// A folder of the older flat layout is moved to its place inside the backup folder only: a link
// planted where its new place begins is not followed, and stops that folder naming the link.
TEST(UntrustedDestination, OldLayoutFolderIsNeverMovedThroughAPlantedLink) {
  verifytest::dovecot().add_messages(verifytest::kUser, "Work/Reports", {verifytest::message("report1")});
  for (ExportFormat format : {ExportFormat::Eml, ExportFormat::Mbox}) {
    SCOPED_TRACE(format == ExportFormat::Mbox ? "mbox" : "eml");
    testkit::TempDir destination, victim_home;
    fs::path root = backup_folder(destination.path(), format);
    fs::path old = root / (format == ExportFormat::Mbox ? "Work_Reports.mbox" : "Work_Reports");
    if (format == ExportFormat::Eml) {
      fs::create_directories(old);
      ASSERT_FALSE(write_file(old / "1.eml", verifytest::message("report1")));
    } else {
      fs::create_directories(root);
      ASSERT_FALSE(write_file(old, "From x Tue Dec  1 10:00:00 2026\n" + verifytest::message("report1")));
    }
    fs::create_directory_symlink(victim_home.path(), root / "Work");
    verifytest::RecordingLink run = run_checked_backup(destination.path(), format);
    EXPECT_TRUE(fs::is_empty(victim_home.path()));
    EXPECT_TRUE(fs::is_symlink(root / "Work"));
    EXPECT_TRUE(fs::exists(old));
    EXPECT_NE(all_errors(run).find((root / "Work").string() + ": not a folder (a link)"), std::string::npos)
        << all_errors(run);
    EXPECT_EQ(run.log_lines.back().find("Job completed successfully"), std::string::npos) << run.log_lines.back();
  }
}

// The folder left for a planted ".uidvalidity" link is checked as not saved, with its reason, and
// the next run, once the link is gone, saves its messages.
TEST(UntrustedDestination, AFolderLeftForAPlantedLinkIsSavedByTheNextRun) {
  testkit::TempDir destination, victim_home;
  fs::path victim = victim_home.path() / ".bashrc";
  ASSERT_FALSE(write_file(victim, kVictimText));
  fs::path root = backup_folder(destination.path(), ExportFormat::Eml), inbox = root / "INBOX";
  fs::create_directories(inbox);
  fs::create_symlink(victim, inbox / ".uidvalidity");
  verifytest::RecordingLink first = run_checked_backup(destination.path(), ExportFormat::Eml);
  ASSERT_TRUE(first.verification);
  EXPECT_EQ((*first.verification)["status"], "incomplete");
  for (const Json& folder : (*first.verification)["folders"]) {
    if (folder["name"] != "INBOX") continue;
    EXPECT_EQ(folder["unchecked"], "entry_refused");
    EXPECT_EQ(folder["present"], 0);
    EXPECT_EQ(folder["missing"], 3);
  }
  // The report's name column is as wide as the longest folder the server holds: other tests of
  // the suite add folders to the same server.
  std::string report = (*first.verification)["reportText"], inbox_line;
  std::istringstream report_lines(report);
  for (std::string line; std::getline(report_lines, line);)
    if (line.starts_with("INBOX ")) inbox_line = line;
  ASSERT_FALSE(inbox_line.empty()) << report;
  EXPECT_EQ(inbox_line.substr(inbox_line.find_first_not_of(' ', 5)),
            "not checked: Something other than a file of the backup (a link, for example) is in the place where "
            "this folder is saved, so none of its emails were saved. Remove it and run the backup again. (0/3)")
      << report;
  EXPECT_NE(all_errors(first).find("Folder \"INBOX\": 3 of 3 messages were not saved."), std::string::npos)
      << all_errors(first);

  fs::remove(inbox / ".uidvalidity");
  verifytest::RecordingLink again = run_checked_backup(destination.path(), ExportFormat::Eml);
  EXPECT_TRUE(again.errors.empty()) << all_errors(again);
  EXPECT_EQ(again.verification.value_or(Json())["status"], "complete");
  for (const char* file : {"1.eml", "2.eml", "3.eml"}) EXPECT_TRUE(fs::is_regular_file(inbox / file)) << file;
  EXPECT_EQ(*read_file(victim), kVictimText);
}

TEST(UntrustedDestination, NamedPipeOrDeviceInAFilesPlaceEndsRunAndCheckNamingIt) {
  struct Case {
    const char* name;
    std::string file;  // relative to the backup folder
    bool device_link;
  } cases[] = {
      {"message file", "INBOX/1.eml", false},
      {"manifest", ".manifest.json", false},
      {"message file as /dev/zero", "INBOX/1.eml", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempDir destination;
    run_checked_backup(destination.path(), ExportFormat::Eml);
    fs::path root = backup_folder(destination.path(), ExportFormat::Eml), file = root / c.file;
    std::string manifest = *read_file(root / ".manifest.json");
    ASSERT_TRUE(fs::remove(file));
    if (c.device_link)
      fs::create_symlink("/dev/zero", file);
    else
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    verifytest::RecordingLink run = run_checked_backup(destination.path(), ExportFormat::Eml);
    EXPECT_NE(all_errors(run).find(file.string()), std::string::npos) << all_errors(run);

    // The check of the copy as verify_export runs it ends too, naming the file.
    if (c.file == ".manifest.json") {
      auto checked = verify_export_manifest(file, root);
      ASSERT_FALSE(checked);
      EXPECT_EQ(checked.failure().kind, FailureKind::ReadFailed);
      EXPECT_NE(checked.failure().text.find(file.string()), std::string::npos);
      continue;
    }
    ASSERT_FALSE(write_file(root / "kept.manifest.json", manifest));
    auto checked = verify_export_manifest(root / "kept.manifest.json", root);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->status, "failed");
    std::string issues;
    for (const std::string& issue : checked->issues) issues += issue + "\n";
    EXPECT_NE(issues.find("1.eml"), std::string::npos) << issues;
  }
}

// Zeros over the whole file with its modification time put back (as `touch -r` does).
void zero_with_time_kept(const fs::path& p) {
  struct stat before {};
  ASSERT_EQ(::stat(p.c_str(), &before), 0);
  std::string zeros(static_cast<std::size_t>(before.st_size), '\0');
  int fd = ::open(p.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, zeros.data(), zeros.size(), 0), static_cast<ssize_t>(zeros.size()));
  ::close(fd);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

TEST(UntrustedDestination, DamagedMboxIsSavedAgainByTheNextRunByteForByte) {
  enum class Kept { Nothing, SameBytes, Entry };
  const char* all_again = "its 3 messages are saved again";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    Kept kept;
    const char* told;
  } cases[] = {
      {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }, Kept::Nothing, all_again},
      {"cut", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }, Kept::SameBytes,
       "1 of its 3 messages are kept from it and the others are saved again"},
      {"deleted", [](const fs::path& p) { fs::remove(p); }, Kept::Nothing, all_again},
      {"zeros at its size, time put back", zero_with_time_kept, Kept::SameBytes, all_again},
      {"named pipe", [](const fs::path& p) { fs::remove(p); ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, Kept::Entry,
       all_again},
      {"folder", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }, Kept::Entry, all_again},
      {"link to an intact copy",
       [](const fs::path& p) {
         fs::rename(p, p.parent_path().parent_path() / "intact.mbox");
         fs::create_symlink(p.parent_path().parent_path() / "intact.mbox", p);
       },
       Kept::Nothing, all_again},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempDir destination;
    run_checked_backup(destination.path(), ExportFormat::Mbox);
    fs::path root = backup_folder(destination.path(), ExportFormat::Mbox), mbox = root / "INBOX.mbox";
    std::string whole = *read_file(mbox);
    c.damage(mbox);
    std::string damaged = fs::is_regular_file(fs::symlink_status(mbox)) ? *read_file(mbox) : "";

    verifytest::RecordingLink again = run_checked_backup(destination.path(), ExportFormat::Mbox);
    EXPECT_TRUE(again.errors.empty()) << all_errors(again);
    std::string warnings;
    for (const std::string& w : again.warnings) warnings += w + "\n";
    EXPECT_NE(warnings.find("INBOX.mbox"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find(c.told), std::string::npos) << warnings;
    EXPECT_EQ(entry_exists(root / "INBOX.mbox.bad"), c.kept != Kept::Nothing);
    if (c.kept == Kept::SameBytes) {
      EXPECT_EQ(*read_file(root / "INBOX.mbox.bad"), damaged);
    }
    EXPECT_EQ(*read_file(mbox), whole);
    if (fs::exists(destination.path() / "intact.mbox")) {
      EXPECT_EQ(*read_file(destination.path() / "intact.mbox"), whole);
    }
    ASSERT_TRUE(again.verification);
    EXPECT_EQ((*again.verification)["status"], "complete");

    auto checked = verify_export_manifest(root / ".manifest.json", root);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->status, "verified");
    EXPECT_EQ(checked->verified, checked->total);
  }
}

// A folder of the backup swapped for a link to an intact copy of it, between runs: neither the
// check of the export nor the next run reads or writes through it — the copy's MBOX is not taken
// for the folder's — and the run says which link is in the way.
TEST(UntrustedDestination, AFolderSwappedForALinkIsNeitherReadNorWrittenThrough) {
  const std::string user = verifytest::kChangingUser;
  verifytest::dovecot().add_messages(user, "Work/Swapped", {verifytest::message("swapped1")});
  testkit::TempDir destination, elsewhere;
  auto run = [&] {
    verifytest::RecordingLink link;
    BackupCopyCheck check;
    backup::run_local_export_thread(verifytest::backup_job(destination.path(), ExportFormat::Mbox, "en", user), link,
                                    &check);
    return link;
  };
  run();
  fs::path root = destination.path() / ("backup-" + user + "@example.org-mbox");
  ASSERT_TRUE(fs::is_regular_file(root / "Work" / "Swapped.mbox"));
  fs::rename(root / "Work", elsewhere.path() / "Work");
  fs::create_directory_symlink(elsewhere.path() / "Work", root / "Work");
  std::string copy = *read_file(elsewhere.path() / "Work" / "Swapped.mbox");

  auto checked = verify_export_manifest(root / ".manifest.json", root);
  ASSERT_TRUE(checked);
  EXPECT_NE(checked->status, "verified");
  std::string issues;
  for (const std::string& issue : checked->issues) issues += issue + "\n";
  EXPECT_NE(issues.find("Missing MBOX file: Work/Swapped.mbox"), std::string::npos) << issues;

  verifytest::RecordingLink again = run();
  EXPECT_NE(all_errors(again).find((root / "Work").string() + ": not a folder (a link)"), std::string::npos)
      << all_errors(again);
  ASSERT_TRUE(again.verification);
  EXPECT_NE((*again.verification)["status"], "complete");
  for (const Json& folder : (*again.verification)["folders"])
    if (folder["name"] == "Work/Swapped") {
      EXPECT_EQ(folder["present"], 0) << folder;
    }
  EXPECT_EQ(*read_file(elsewhere.path() / "Work" / "Swapped.mbox"), copy);
  EXPECT_TRUE(fs::is_symlink(root / "Work"));
}

TEST(UntrustedDestination, WhatTheRunMakesIsTheUsersAloneAndTheirOwnModeIsKept) {
  testkit::TempDir destination;
  run_checked_backup(destination.path(), ExportFormat::Eml);
  fs::path root = backup_folder(destination.path(), ExportFormat::Eml);
  std::size_t looked_at = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? 0700u : 0600u) << entry.path();
    ++looked_at;
  }
  EXPECT_GT(looked_at, 6u);
  struct stat top {};
  ASSERT_EQ(::stat(root.c_str(), &top), 0);
  EXPECT_EQ(top.st_mode & 07777, 0700u);

  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  run_checked_backup(destination.path(), ExportFormat::Eml);
  ASSERT_EQ(::stat(root.c_str(), &top), 0);
  EXPECT_EQ(top.st_mode & 07777, 0750u);
}

}  // namespace
}  // namespace korvanta
