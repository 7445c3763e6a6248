// Reading and writing files where another user may have placed a link, a named pipe or a device:
// nothing waits, nothing is read without bound, nothing is written through a link, and what is
// made is the user's alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "common/app_paths.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/regular_file.hpp"
#include "common/set_aside.hpp"
#include "testkit/must_run.hpp"
#include "testkit/system_user.hpp"
#include "testkit/temp_dir.hpp"
#include "testkit/user_process.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

mode_t mode_of(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(ReadFile, OnlyARegularFileIsReadAndOnlyUpToItsBound) {
  testkit::TempDir dir;
  ASSERT_FALSE(write_file(dir.path() / "plain", "twelve bytes"));
  struct Case {
    const char* what;
    std::function<fs::path()> place;
    ReadLimits limits;
    std::string expected;  // the error's text, or the content when it reads
  } cases[] = {
      {"regular file", [&] { return dir.path() / "plain"; }, {}, "twelve bytes"},
      {"named pipe", [&] { ::mkfifo((dir.path() / "pipe").c_str(), 0600); return dir.path() / "pipe"; }, {},
       "not a regular file (a named pipe)"},
      {"link to a device", [&] { fs::create_symlink("/dev/zero", dir.path() / "zero"); return dir.path() / "zero"; },
       {}, "not a regular file (a link)"},
      {"device through a followed link", [&] { return dir.path() / "zero"; }, {kReadFileBound, true},
       "not a regular file (a device)"},
      {"link to a regular file", [&] { fs::create_symlink("plain", dir.path() / "to-plain"); return dir.path() / "to-plain"; },
       {}, "not a regular file (a link)"},
      {"followed link to a regular file", [&] { return dir.path() / "to-plain"; }, {kReadFileBound, true},
       "twelve bytes"},
      {"folder", [&] { return dir.path(); }, {}, "not a regular file (a folder)"},
      {"longer than the bound", [&] { return dir.path() / "plain"; }, {11, false}, "larger than expected"},
      {"as long as the bound", [&] { return dir.path() / "plain"; }, {12, false}, "twelve bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out = "left over";
    std::error_code ec = read_file(c.place(), out, c.limits);
    EXPECT_EQ(ec ? ec.message() : out, c.expected);
    if (ec) {
      EXPECT_TRUE(is_unexpected_file(ec));
      EXPECT_EQ(out, "");
    }
  }
}

TEST(FolderHandle, NothingIsWrittenThroughALinkAndWhatIsMadeIsPrivate) {
  testkit::TempDir dir, elsewhere;
  fs::path victim = elsewhere.path() / "victim";
  ASSERT_FALSE(write_file(victim, "victim's"));
  fs::path root = dir.path() / "backup";
  fs::create_directory(root);
  fs::create_directory_symlink(elsewhere.path(), root / "Linked");
  fs::create_directory_symlink(elsewhere.path(), dir.path() / "linked-root");

  auto linked_root = FolderHandle::open(dir.path() / "linked-root");
  ASSERT_FALSE(linked_root);
  EXPECT_EQ(linked_root.failure().kind, FailureKind::UnexpectedEntry);
  EXPECT_EQ(linked_root.error(), (dir.path() / "linked-root").string() + ": not a folder (a link)");
  auto below_link = FolderHandle::open(root, "Linked/INBOX", IfMissing::Create);
  ASSERT_FALSE(below_link);
  EXPECT_EQ(below_link.error(), (root / "Linked").string() + ": not a folder (a link)");
  EXPECT_FALSE(fs::exists(elsewhere.path() / "INBOX"));

  auto made = FolderHandle::open(root, "Work/Sub", IfMissing::Create);
  ASSERT_TRUE(made) << made.error();
  EXPECT_EQ(made->path(), root / "Work" / "Sub");
  EXPECT_EQ(mode_of(root / "Work"), 0700u);
  EXPECT_EQ(mode_of(root / "Work" / "Sub"), 0700u);

  fs::create_symlink(victim, root / "Work" / "Sub" / "planted");
  struct Case {
    const char* what;
    std::function<std::error_code(const FolderHandle&)> write;
  } cases[] = {
      {"new file", [](const FolderHandle& d) { OwnedFd fd; return d.create_file("planted", fd); }},
      {"file written in place", [](const FolderHandle& d) { return d.write_file("planted", "x", WriteMode::Append); }},
      {"file replaced",
       [](const FolderHandle& d) { return d.replace_file("planted", ".planted.part", "x", Durability::Synced); }},
      {"part file", [](const FolderHandle& d) { return d.replace_file("kept", "planted", "x", Durability::Synced); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec = c.write(*made);
    EXPECT_EQ(ec.message(), "not a regular file (a link)");
    EXPECT_EQ(*read_file(victim), "victim's");
    EXPECT_TRUE(fs::is_symlink(root / "Work" / "Sub" / "planted"));
  }
  EXPECT_FALSE(entry_exists(root / "Work" / "Sub" / ".planted.part"));

  ASSERT_FALSE(write_file(root / "Work" / "Sub" / ".kept.part", "left by a crash"));
  ASSERT_FALSE(made->replace_file("kept", ".kept.part", "kept", Durability::Synced));
  EXPECT_EQ(*read_file(root / "Work" / "Sub" / "kept"), "kept");
  EXPECT_EQ(mode_of(root / "Work" / "Sub" / "kept"), 0600u);
  std::string aside;
  ASSERT_FALSE(made->write_file("kept.bad", "an earlier one", WriteMode::Replace));
  ASSERT_FALSE(set_aside_at(made->fd(), "kept", aside));
  EXPECT_EQ(aside, "kept.bad.1");
  EXPECT_EQ(*read_file(root / "Work" / "Sub" / "kept.bad"), "an earlier one");
}

// As ssh holds its folder: a folder or a file written to must be the user's and writable by no one
// else (a group with another member is someone else). The owner is held to the check even as root,
// which the system's own permission checks let through.
TEST(FolderHandle, WhatIsNotTheUsersOwnIsNeverWrittenTo) {
  if (::geteuid() != 0) KORVANTA_SKIP("giving a file to another user takes root");
  constexpr uid_t kOther = 54321;
  testkit::SystemUser member("kvmember");
  ASSERT_TRUE(member.available()) << member.why_not();
  struct Case {
    const char* what;
    std::function<void(const fs::path& root)> plant;  // below the folder `root` / "Work"
    std::string problem;  // at root/<problem path>: the reason
    const char* at;
  } cases[] = {
      {"folder of another user", [](const fs::path& r) { ASSERT_EQ(::chown((r / "Work").c_str(), kOther, 0), 0); },
       "owned by user 54321, not by user 0 (root) who runs the program", "Work"},
      {"folder open to others",
       [](const fs::path& r) { fs::permissions(r / "Work", fs::perms::all); },
       "writable by its group or others (mode 0777)", "Work"},
      {"backup folder of another user", [](const fs::path& r) { ASSERT_EQ(::chown(r.c_str(), kOther, 0), 0); },
       "owned by user 54321, not by user 0 (root) who runs the program", ""},
      {"file of another user", [](const fs::path& r) { ASSERT_EQ(::chown((r / "Work" / "f").c_str(), kOther, 0), 0); },
       "owned by user 54321, not by user 0 (root) who runs the program", "Work/f"},
      {"file open to a group with another member",
       [&](const fs::path& r) {
         fs::permissions(r / "Work" / "f", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
         ASSERT_EQ(::chown((r / "Work" / "f").c_str(), 0, member.gid()), 0);
       },
       "writable by its group or others (mode 0620)", "Work/f"},
      {"folder open to a group with another member",
       [&](const fs::path& r) {
         fs::permissions(r / "Work", fs::perms::owner_all | fs::perms::group_all);
         ASSERT_EQ(::chown((r / "Work").c_str(), 0, member.gid()), 0);
       },
       "writable by its group or others (mode 0770)", "Work"},
      {"hard link of another user's file",
       [](const fs::path& r) {
         fs::create_hard_link(r / "Work" / "f", r / "elsewhere");
         ASSERT_EQ(::chown((r / "Work" / "f").c_str(), kOther, 0), 0);
       },
       "owned by user 54321, not by user 0 (root) who runs the program", "Work/f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::TempDir dir;
    fs::path root = dir.path() / "backup";
    ASSERT_TRUE(FolderHandle::open(root, "Work", IfMissing::Create));
    ASSERT_FALSE(write_file(root / "Work" / "f", "theirs"));
    c.plant(root);
    fs::path at = std::string(c.at).empty() ? root : root / c.at;
    auto opened = FolderHandle::open(root, "Work");
    if (!std::string(c.at).starts_with("Work/")) {
      ASSERT_FALSE(opened);
      EXPECT_EQ(opened.failure().kind, FailureKind::UnexpectedEntry);
      EXPECT_EQ(opened.error(), at.string() + ": " + c.problem);
      continue;
    }
    ASSERT_TRUE(opened) << opened.error();
    for (WriteMode mode : {WriteMode::Append, WriteMode::Replace}) {
      std::error_code ec = opened->write_file("f", "mine", mode);
      EXPECT_EQ(ec.message(), c.problem);
      EXPECT_TRUE(is_unexpected_file(ec));
      EXPECT_EQ(file_failure("Write", at, ec).kind, FailureKind::UnexpectedEntry);
      EXPECT_EQ(*read_file(at), "theirs");
    }
    OwnedFd read_only;
    EXPECT_FALSE(opened->open_file("f", O_RDONLY, IfMissing::Fail, read_only));  // reading it is no harm
  }
}

// Root's folder is no user's own, even open to all (made by "mkdir -m 0777" as root): a user's
// handle refuses it, naming root. Beside it, the user's own folder in root's shared 1777 folder
// (as in /tmp) is opened and written.
TEST(FolderHandle, RootsFolderIsRefusedForAUserAndTheUsersFolderInAShared1777OneIsNot) {
  testkit::SystemUser user("kvroots");
  ASSERT_TRUE(user.available()) << user.why_not();
  testkit::TempDir dir;
  fs::permissions(dir.path(), fs::perms(0755));
  const fs::path roots = dir.path() / "roots", shared = dir.path() / "shared";
  fs::create_directory(roots);
  fs::permissions(roots, fs::perms::all);
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  std::string said = testkit::as_user(user, [&] {
    auto theirs = FolderHandle::open(roots);
    std::string out = theirs ? "opened" : theirs.error();
    if (::mkdir((shared / "mine").c_str(), 0700) != 0) return out + "\nno folder of the user's";
    auto mine = FolderHandle::open(shared / "mine");
    if (!mine) return out + "\n" + mine.error();
    return out + "\n" + (mine->write_file("f", "x", WriteMode::Replace) ? "not written" : "written");
  });
  EXPECT_EQ(said, roots.string() + ": owned by user 0 (root), not by user " + std::to_string(user.uid()) + " (" +
                      user.name() + ") who runs the program\nwritten");
}

// A group is the user's own only when no one else is in it: one that lists another user as a
// member is theirs too, one that lists the user alone is the user's.
TEST(FolderHandle, AGroupListingAnotherUserIsNotTheUsersOwn) {
  testkit::SystemUser other("kvlisted");
  ASSERT_TRUE(other.available()) << other.why_not();
  testkit::SystemGroup shared("kvshared", {other.name()}), alone("kvalone", {"root"});
  ASSERT_TRUE(shared.available()) << shared.why_not();
  ASSERT_TRUE(alone.available()) << alone.why_not();
  for (const auto* group : {&shared, &alone}) {
    SCOPED_TRACE(group == &shared ? "listing another user" : "listing the user alone");
    testkit::TempDir dir;
    const fs::path root = dir.path() / "backup";
    fs::create_directory(root);
    fs::permissions(root, fs::perms(0770));
    ASSERT_EQ(::chown(root.c_str(), 0, group->gid()), 0);
    auto opened = FolderHandle::open(root);
    if (group == &shared) {
      ASSERT_FALSE(opened);
      EXPECT_EQ(opened.error(), root.string() + ": writable by its group or others (mode 0770)");
    } else {
      EXPECT_TRUE(opened) << opened.error();
    }
  }
}

// The user's own setups beside the guard: a folder and file open to the user's private group (a
// umask of 002) are written to, and a file of the user's with a second link (a snapshot by hard
// links) gets a copy of its own, with its mode, before it changes: the other name keeps its bytes.
TEST(FolderHandle, TheUsersOwnSetupsAreWrittenAndALinkedFileIsCopiedFirst) {
  for (WriteMode mode : {WriteMode::Append, WriteMode::Replace}) {
    SCOPED_TRACE(mode == WriteMode::Append ? "append" : "replace");
    testkit::TempDir dir;
    fs::path root = dir.path() / "backup";
    ASSERT_TRUE(FolderHandle::open(root, "Work", IfMissing::Create));
    ASSERT_FALSE(write_file(root / "Work" / "f", "theirs"));
    ASSERT_FALSE(write_file(root / "Work" / "g", "kept"));
    fs::permissions(root / "Work", fs::perms::group_write | fs::perms::group_read, fs::perm_options::add);
    fs::permissions(root / "Work" / "g", fs::perms(0664));
    fs::create_hard_link(root / "Work" / "g", root / "snapshot");
    auto opened = FolderHandle::open(root, "Work");  // its group is this user's alone
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_FALSE(opened->write_file("f", "mine", mode));
    EXPECT_EQ(*read_file(root / "Work" / "f"), mode == WriteMode::Append ? "theirsmine" : "mine");
    EXPECT_FALSE(opened->write_file("g", "+new", mode));
    EXPECT_EQ(*read_file(root / "Work" / "g"), mode == WriteMode::Append ? "kept+new" : "+new");
    EXPECT_EQ(*read_file(root / "snapshot"), "kept");
    struct stat st {};
    ASSERT_EQ(::stat((root / "Work" / "g").c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Work"), fs::directory_iterator()), 2);
  }
}

// A file system that knows no rename without replacing (a cgroup hierarchy's folders here) still
// gets a folder moved where nothing stands, and never over a folder that stands there.
TEST(RenameNoReplace, AFileSystemWithoutItStillNeverReplaces) {
  testkit::TempDir dir;
  if (::mount("none", dir.path().c_str(), "cgroup", 0, "none,name=korvanta-rename-test") != 0)
    KORVANTA_SKIP(std::string("no cgroup hierarchy can be mounted here: ") + std::strerror(errno));
  // A named hierarchy is one for every mount of it: the names are this process's own.
  const std::string from = "moved-" + std::to_string(::getpid()), to = "there-" + std::to_string(::getpid());
  struct Unmount {
    const fs::path& at;
    const std::string &from, &to;
    ~Unmount() {
      std::error_code ec;
      fs::remove(at / from, ec);
      fs::remove(at / to, ec);
      EXPECT_EQ(::umount(at.c_str()), 0) << std::strerror(errno);
    }
  } unmount{dir.path(), from, to};
  fs::create_directory(dir.path() / from);
  auto folder = FolderHandle::open_chosen(dir.path());
  ASSERT_TRUE(folder);
  EXPECT_NE(::renameat2(folder->fd(), from.c_str(), folder->fd(), to.c_str(), RENAME_NOREPLACE), 0);
  EXPECT_EQ(errno, EINVAL);
  fs::create_directory(dir.path() / to);
  EXPECT_EQ(folder->move(from, *folder, to), std::errc::file_exists);
  EXPECT_TRUE(fs::is_directory(dir.path() / from));
  fs::remove(dir.path() / to);
  std::error_code ec = folder->move(from, *folder, to);
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_TRUE(fs::is_directory(dir.path() / to));
  EXPECT_FALSE(fs::exists(dir.path() / from));
}

TEST(AppDataDir, AFolderOpenToOthersIsClosedToThem) {
  testkit::TempDir dir;
  const char* before = std::getenv("XDG_DATA_HOME");
  std::string kept = before ? before : "";
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  fs::create_directories(app_data_dir());
  fs::permissions(app_data_dir(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                      fs::perms::others_exec);
  EXPECT_EQ(ensure_app_data_dir(), app_data_dir());
  EXPECT_EQ(mode_of(app_data_dir()), 0700u);
  fs::remove(app_data_dir());
  ensure_app_data_dir();
  EXPECT_EQ(mode_of(app_data_dir()), 0700u);
  if (before) ::setenv("XDG_DATA_HOME", kept.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace korvanta
