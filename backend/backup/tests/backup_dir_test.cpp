/*
 * Checks how a backup run picks its output folder, marks it and locks it. The fixture gives each
 * test a temporary root: candidate() names the numbered folders below it, make_backup() leaves a
 * manifest in one, and the tests then look at which folder resolve_backup_dir() picks or what
 * prepare_output_dir() puts on disk. The lock lasts as long as the value prepare_output_dir()
 * returned, so a test ends that value before it expects another run to succeed. The last test does
 * without the fixture and lets forked processes compete for one folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "backup/backup_dir.hpp"
#include "backup/backup_lock.hpp"
#include "backup/manifest.hpp"
#include "common/file_io.hpp"
#include "testkit/run_process.hpp"
#include "testkit/system_user.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

class BackupDir : public ::testing::Test {
 protected:
  BackupDirChoice choice(std::string email = "me@example.org") {
    return BackupDirChoice{root.path(), JobKind::Backup, ExportFormat::Eml, std::move(email), "imap.example.org", false};
  }
  std::filesystem::path candidate(int n, const char* account = "me@example.org", const char* format = "eml") {
    return backup_dir_candidate("backup", account, format, root.path(), static_cast<std::uint32_t>(n));
  }
  // The email goes into the manifest only, not into the folder's name, so a folder named after one
  // account can hold another's backup. `created` is stored as given, which lets a test pass an
  // empty or unreadable date.
  void make_backup(const std::filesystem::path& dir, const std::string& email, const std::string& created,
                   const std::string& format = "eml") {
    std::filesystem::create_directories(dir);
    ExportManifest m = new_export_manifest("backup", email, "imap.example.org", format);
    m.created = created;
    ASSERT_TRUE(write_export_manifest(dir, m, {}));
  }
  testkit::TempDir root;
};

TEST_F(BackupDir, NamesFoldersAfterJobAccountAndFormat) {
  EXPECT_EQ(sanitize_account_name("a b/c:d"), "a_b_c_d");
  EXPECT_EQ(sanitize_account_name("   "), "___");
  EXPECT_EQ(candidate(1).filename(), "backup-me@example.org-eml");
  EXPECT_EQ(candidate(3).filename(), "backup-me@example.org-eml (3)");
  // With neither an email nor a host the name falls back to "unknown", and a Pst job gets the
  // "eml" ending.
  auto c = choice("");
  c.source_host = "";
  c.format = ExportFormat::Pst;
  EXPECT_EQ(resolve_backup_dir(c)->filename(), "backup-unknown-eml");
  // Emails decide when they are given, without regard to case or outer spaces, and the differing
  // hosts do not matter; the hosts are compared when both emails are empty.
  EXPECT_TRUE(same_backup_source(" ME@Example.org ", "x", "me@example.org", "y"));
  EXPECT_FALSE(same_backup_source("you@example.org", "h", "me@example.org", "h"));
  EXPECT_TRUE(same_backup_source("", " H ", "", "h"));
}

TEST_F(BackupDir, ReusesTheNewestBackupOfTheSameSource) {
  EXPECT_EQ(*resolve_backup_dir(choice()), candidate(1));
  make_backup(candidate(1), "me@example.org", "2024-05-01T00:00:00+00:00");
  // Folder 2 has the latest date of all but belongs to another account, so it must not win; the
  // unused number 3 must not end the search before folder 4.
  make_backup(candidate(2), "other@example.org", "2026-05-01T00:00:00+00:00");
  make_backup(candidate(4), "ME@example.org", "2025-05-01T00:00:00+00:00");
  EXPECT_EQ(*resolve_backup_dir(choice()), candidate(4));
  // This replaces folder 4's manifest. "Z" and "+00:00" name the same instant, so a comparison of
  // the date texts would see a difference where there is none.
  make_backup(candidate(4), "me@example.org", "2024-05-01T00:00:00Z");
  EXPECT_EQ(*resolve_backup_dir(choice()), candidate(1));  // equal instants: the lower number stays
  // Only others' backups: the first free candidate.
  EXPECT_EQ(*resolve_backup_dir(choice("third@example.org")), backup_dir_candidate("backup", "third@example.org", "eml",
                                                                                    root.path(), 1));
  auto fresh = choice();
  // Numbers 1, 2 and 4 are taken by now, so a fresh folder gets the gap at 3 although folder 1
  // matches the account.
  fresh.fresh_folder = true;
  EXPECT_EQ(*resolve_backup_dir(fresh), candidate(3));
}

TEST_F(BackupDir, FolderWithoutRecordsIsAMatchWithoutDate) {
  std::filesystem::create_directories(candidate(1));
  // A date that cannot be read counts like no date: both folders match on equal terms and the
  // lower number wins.
  make_backup(candidate(2), "me@example.org", "not a date");
  EXPECT_EQ(*resolve_backup_dir(choice()), candidate(1));
  // The Source line now gives folder 1 to another account, which leaves folder 2 as the match.
  // write_file() returns an error, so false means it was written.
  ASSERT_FALSE(write_file(candidate(1) / ".backup_info", "Source:  other@example.org \r\nHost: h\n"));
  EXPECT_EQ(*resolve_backup_dir(choice()), candidate(2));
}

TEST_F(BackupDir, ReusesALegacyFolderOnlyWithoutFilesOfTheOtherFormat) {
  auto legacy = root.path() / "backup-me@example.org";
  // The older naming has no format at its end, so only the files inside can tell whether the
  // folder suits an eml job.
  make_backup(legacy, "me@example.org", "", "eml");
  std::filesystem::create_directories(legacy / "a" / "b" / "c");
  ASSERT_FALSE(write_file(legacy / "a" / "b" / "c" / "x.MBOX", "x"));  // three levels down: not looked at
  EXPECT_EQ(*resolve_backup_dir(choice()), legacy);
  // Two levels down is still looked at, and the ending counts in capitals too: the folder is
  // passed over for the first numbered one.
  ASSERT_FALSE(write_file(legacy / "a" / "b" / "x.MBOX", "x"));
  EXPECT_EQ(*resolve_backup_dir(choice()), candidate(1));
}

TEST_F(BackupDir, RefusesWhenEveryCandidateBelongsToAnotherAccount) {
  // 99 is the highest number tried; with all of them taken there is no folder to fall back on.
  for (int n = 1; n <= 99; ++n) make_backup(candidate(n), "other@example.org", "");
  EXPECT_FALSE(resolve_backup_dir(choice()));
  auto prepared = prepare_output_dir(choice());
  ASSERT_FALSE(prepared);
  EXPECT_NE(prepared.error().find("are taken by backups of other accounts"), std::string::npos);
}

TEST_F(BackupDir, PreparesMarksAndLocksTheFolder) {
  auto first = prepare_output_dir(choice());
  ASSERT_TRUE(first) << first.error();
  std::string info = *read_file(first->path / ".backup_info");
  EXPECT_TRUE(info.starts_with("Source: me@example.org\nHost: imap.example.org\nType: backup\nFormat: eml\nCreated: "));
  // `first` still holds the lock, which refuses a second taker even within the same process.
  auto second = prepare_output_dir(choice());
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error(), "Another backup is already writing into " + first->path.string() +
                                ". Wait until it has finished, then start this job again.");
  // Assigning a failure destroys the prepared folder held in `first` and with it the lock;
  // first->path is gone from here on, so the checks below use `third`.
  first = Failure{FailureKind::Other, "released"};
  auto third = prepare_output_dir(choice());
  ASSERT_TRUE(third) << third.error();
  // A reused folder keeps its .backup_info, the Created line included; the time of a run goes into
  // .last_run.
  EXPECT_EQ(*read_file(third->path / ".backup_info"), info);
  EXPECT_TRUE(read_file(third->path / ".last_run")->starts_with("\nLast run: "));
}

// After a snapshot of the backup folder by hard links ("cp -al") the lock file has two links, and
// under umask 002 it is open to the group: the next run takes it as it is. A lock file another user
// owns stops the run naming it, even while that user holds it.
TEST_F(BackupDir, TheLockFileIsOnlyLockedWhateverItsLinksButMustBeTheUsers) {
  std::filesystem::path lock_file;
  {
    auto first = prepare_output_dir(choice());
    ASSERT_TRUE(first) << first.error();
    lock_file = first->path / kLockFile;
  }
  // Hard links give the lock file a second name in the snapshot, hence the link count of 2 below.
  ASSERT_EQ(testkit::run_process({"cp", "-al", lock_file.parent_path().string(), (root.path() / "snapshot").string()})
                .exit_code,
            0);
  std::filesystem::permissions(lock_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                              std::filesystem::perms::group_read | std::filesystem::perms::group_write);
  struct stat before {};
  ASSERT_EQ(::stat(lock_file.c_str(), &before), 0);
  ASSERT_EQ(before.st_nlink, 2u);
  {
    auto again = prepare_output_dir(choice());
    ASSERT_TRUE(again) << again.error();
    struct stat after {};
    ASSERT_EQ(::stat(lock_file.c_str(), &after), 0);
    // The same inode with both links shows that the run locked the existing file and did not put a
    // new one in its place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
  }
  testkit::SystemUser other("kvbackup");
  ASSERT_TRUE(other.available()) << other.why_not();
  other.give(lock_file);
  // The test itself holds the lock here, so the ownership error below, instead of the one about
  // another running backup, shows that the owner is reported first.
  int held = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  auto refused = prepare_output_dir(choice());
  ::close(held);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().kind, FailureKind::UnexpectedEntry);
  EXPECT_EQ(refused.error(), "Failed to create output directory: could not open: " + lock_file.string() +
                                 ": owned by user " + std::to_string(other.uid()) + " (" + other.name() +
                                 "), not by user 0 (root) who runs the program");
}

// Runs that start at once on a folder without a lock file meet on one file: only one holds it. A
// run that took a lock file another had just made for its own (and locked a new one) made two
// holders.
TEST(BackupFolderLockRace, RunsStartingTogetherNeverBothHoldTheFolder) {
  // Whether two runs collide is a matter of timing, so one round proves little; each round starts
  // in a new directory, without a lock file.
  constexpr int kRounds = 300, kRuns = 6;
  for (int round = 0; round < kRounds; ++round) {
    testkit::TempDir dir;
    // Each run reports its result through `held`; `release` then keeps it alive until the parent
    // has heard from all of them.
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    std::vector<pid_t> runs;
    for (int i = 0; i < kRuns; ++i) {
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(release[1]);  // the parent's close alone ends the wait below
        auto root = FolderHandle::open(dir.path());
        // The winner must keep its lock while the others try: released early, it could pass to a
        // second run quite properly and be counted twice.
        auto lock = lock_backup_folder(*root);
        char mark = lock ? 'L' : 'n';
        if (::write(held[1], &mark, 1) != 1) ::_exit(2);
        char go;
        // Nothing is ever written to this pipe: the read returns 0 once its last write end is
        // closed.
        if (::read(release[0], &go, 1) < 0) ::_exit(2);
        ::_exit(0);
      }
      runs.push_back(pid);
    }
    int holders = 0;
    for (int i = 0; i < kRuns; ++i) {
      char mark = 0;
      ASSERT_EQ(::read(held[0], &mark, 1), 1);
      holders += mark == 'L';
    }
    ::close(release[1]);  // every run ends only once all have tried
    for (pid_t pid : runs) ::waitpid(pid, nullptr, 0);
    // Without this the 300 rounds would pile up 900 open descriptors, three from each.
    for (int fd : {held[0], held[1], release[0]}) ::close(fd);
    ASSERT_EQ(holders, 1) << "round " << round;
  }
}

}  // namespace
}  // namespace korvanta::backup
