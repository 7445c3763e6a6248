// The one lock across processes: another process's lock (exclusive or shared) is waited for only as
// long as asked, a lock file of another user is refused at once, and the user's own lock file is
// taken whatever its mode and links (a snapshot made by hard links, a umask 002 file).
#include "common/file_lock.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "common/file_io.hpp"
#include "testkit/bounded_wait.hpp"
#include "testkit/other_process_lock.hpp"
#include "testkit/system_user.hpp"
#include "testkit/temp_dir.hpp"
#include "testkit/user_process.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace korvanta {
namespace {

Expected<FileLock> take(const fs::path& folder, std::chrono::milliseconds wait,
                        FileLock::Afterwards afterwards = FileLock::Afterwards::Stays) {
  auto handle = FolderHandle::open(folder);
  EXPECT_TRUE(handle) << handle.error();
  return FileLock::take(*handle, "x.lock", wait, afterwards);
}

// Held by another process, exclusively or shared, the lock is Busy once the wait is over; it is had
// when the other lets go during the wait.
TEST(FileLock, AnotherProcessesLockIsWaitedForOnlyAsLongAsAsked) {
  for (int operation : {LOCK_EX, LOCK_SH}) {
    SCOPED_TRACE(operation == LOCK_EX ? "exclusive" : "shared");
    testkit::TempDir dir;
    testkit::OtherProcessLock other(dir.path() / "x.lock", operation);
    for (auto wait : {0ms, 1ms, 200ms}) {
      auto started = std::chrono::steady_clock::now();
      auto lock = testkit::ends_within(wait + 10s, "the wait for a held lock", [&] { return take(dir.path(), wait); });
      ASSERT_FALSE(lock);
      EXPECT_GE(std::chrono::steady_clock::now() - started, wait);
      EXPECT_EQ(lock.failure().kind, FailureKind::Busy);
      EXPECT_EQ(lock.failure().text, (dir.path() / "x.lock").string() + ": held by another process");
    }
    other.let_go();
    EXPECT_TRUE(take(dir.path(), 0ms));
  }
}

// Two opens of one process exclude each other as two processes do; the lock ends with the object.
TEST(FileLock, OneProcessTakesItOnceAtATime) {
  testkit::TempDir dir;
  {
    auto first = take(dir.path(), 0ms);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(take(dir.path(), 20ms).failure().kind, FailureKind::Busy);
  }
  EXPECT_TRUE(take(dir.path(), 0ms));
  EXPECT_TRUE(fs::exists(dir.path() / "x.lock"));
}

// The user's own lock file with a second link (a snapshot of the folder by hard links) or open to
// the group (umask 002) is only locked: taken, left as it was.
TEST(FileLock, TheUsersOwnLockFileIsTakenWhateverItsLinksAndMode) {
  testkit::TempDir dir;
  fs::create_directory(dir.path() / "snapshot");
  ASSERT_FALSE(write_file(dir.path() / "x.lock", ""));
  fs::create_hard_link(dir.path() / "x.lock", dir.path() / "snapshot" / "x.lock");
  fs::permissions(dir.path() / "x.lock", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                             fs::perms::group_write | fs::perms::others_read);
  struct stat before {}, after {};
  ASSERT_EQ(::stat((dir.path() / "x.lock").c_str(), &before), 0);
  EXPECT_TRUE(take(dir.path(), 0ms));
  ASSERT_EQ(::stat((dir.path() / "x.lock").c_str(), &after), 0);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_size, 0);
}

// A lock file of another user is refused with its path at once, never waited on, even while that
// user holds it; so is a link or a named pipe in its place.
TEST(FileLock, ALockFileNotTheUsersOwnIsRefusedAtOnce) {
  testkit::SystemUser other("kvlock");
  ASSERT_TRUE(other.available()) << other.why_not();
  testkit::TempDir dir;
  const fs::path file = dir.path() / "x.lock";
  ASSERT_FALSE(write_file(file, ""));
  other.give(file);
  testkit::OtherProcessLock holder(file, LOCK_EX);
  auto lock = testkit::ends_within(10s, "the refusal of another user's lock file", [&] { return take(dir.path(), 600s); });
  ASSERT_FALSE(lock);
  EXPECT_EQ(lock.failure().kind, FailureKind::UnexpectedEntry);
  EXPECT_EQ(lock.failure().text, file.string() + ": owned by user " + std::to_string(other.uid()) + " (" +
                                     other.name() + "), not by user 0 (root) who runs the program");
  holder.let_go();
  fs::remove(file);
  fs::create_symlink(dir.path() / "elsewhere", file);
  EXPECT_EQ(take(dir.path(), 0ms).failure().text, file.string() + ": not a regular file (a link)");
  EXPECT_FALSE(fs::exists(dir.path() / "elsewhere"));
}

// Root's lock file in the user's folder is refused for the user, naming root; the user's own
// lock file beside it, open to the user's private group (a umask of 002), is taken.
TEST(FileLock, RootsLockFileIsRefusedForAUser) {
  testkit::SystemUser user("kvrootlock");
  ASSERT_TRUE(user.available()) << user.why_not();
  testkit::TempDir dir;
  fs::permissions(dir.path(), fs::perms(0755));
  const fs::path folder = dir.path() / "backup";
  fs::create_directory(folder);
  ASSERT_FALSE(write_file(folder / "x.lock", ""));
  ASSERT_FALSE(write_file(folder / "own.lock", ""));
  fs::permissions(folder / "x.lock", fs::perms(0644));
  fs::permissions(folder / "own.lock", fs::perms(0664));
  user.give(folder);
  user.give(folder / "own.lock");
  std::string said = testkit::as_user(user, [&] {
    auto handle = FolderHandle::open(folder);
    if (!handle) return handle.error();
    auto roots = FileLock::take(*handle, "x.lock", 0ms);
    auto own = FileLock::take(*handle, "own.lock", 0ms);
    return (roots ? std::string("taken") : roots.error()) + "\n" + (own ? std::string("taken") : own.error());
  });
  EXPECT_EQ(said, (folder / "x.lock").string() + ": owned by user 0 (root), not by user " + std::to_string(user.uid()) +
                      " (" + user.name() + ") who runs the program\ntaken");
}

// A lock file replaced while the lock was awaited is locked anew: the waiter holds the file the
// name now gives, so that it meets every later taker. The file is replaced only once the waiter
// sleeps in the queue of the one it opened.
TEST(FileLock, ALockFileReplacedDuringTheWaitIsLockedAnew) {
  testkit::TempDir dir;
  const fs::path file = dir.path() / "x.lock";
  testkit::OtherProcessLock holder(file, LOCK_EX);
  auto handle = FolderHandle::open(dir.path());
  ASSERT_TRUE(handle);
  auto waiting = std::async(std::launch::async, [&] { return FileLock::take(*handle, "x.lock", 10s); });
  testkit::ends_within(10s, "the waiter's queueing", [&] {
    while (!testkit::lock_awaited(file)) std::this_thread::yield();
  });
  ASSERT_FALSE(write_file(dir.path() / "new.lock", ""));
  fs::rename(dir.path() / "new.lock", file);
  holder.let_go();
  auto lock = testkit::ends_within(20s, "the waiter", [&] { return waiting.get(); });
  ASSERT_TRUE(lock) << lock.error();
  EXPECT_EQ(take(dir.path(), 0ms).failure().kind, FailureKind::Busy);
}

// A lock file that goes with its lock is removed when the lock ends, and only while it is still
// the one locked; one that took its name meanwhile is left.
TEST(FileLock, ALockFileThatGoesLeavesNothingBehind) {
  testkit::TempDir dir;
  const fs::path file = dir.path() / "x.lock";
  {
    auto lock = take(dir.path(), 0ms, FileLock::Afterwards::Goes);
    ASSERT_TRUE(lock) << lock.error();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(take(dir.path(), 0ms, FileLock::Afterwards::Goes).failure().kind, FailureKind::Busy);
  }
  EXPECT_FALSE(fs::exists(file));
  {
    auto lock = take(dir.path(), 0ms, FileLock::Afterwards::Goes);
    ASSERT_TRUE(lock);
    ASSERT_FALSE(write_file(dir.path() / "new.lock", "another's"));
    fs::rename(dir.path() / "new.lock", file);
  }
  EXPECT_EQ(*read_file(file), "another's");
}

}  // namespace
}  // namespace korvanta
