// The drives users carry, as the test kit mounts them: mounted for a user every entry is the
// user's and 0777 whatever chmod asks, mounted by root root's; no drive stays mounted after its
// test, even one whose test was killed. Each is known as a drive whose mount fixes the modes, by
// the kernel's driver or FUSE's; the test's own folder keeps them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/mount_modes.hpp"
#include "common/owned_fd.hpp"
#include "testkit/must_run.hpp"
#include "testkit/removable_volume.hpp"
#include "testkit/system_user.hpp"
#include "testkit/user_process.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::RemovableVolume;

constexpr uid_t kUser = 4321;
constexpr gid_t kGroup = 4322;
constexpr RemovableVolume::Format kFormats[] = {RemovableVolume::Format::ExFat, RemovableVolume::Format::Fat,
                                                RemovableVolume::Format::Ntfs};

bool is_mounted(const fs::path& point) {
  std::ifstream mounts("/proc/self/mountinfo");
  for (std::string line; std::getline(mounts, line);)
    if (line.find(" " + point.string() + " ") != std::string::npos) return true;
  return false;
}

TEST(RemovableDrive, MountedForAUserEverythingIsTheirsAndOpenToAllAndRootsIsRoots) {
  for (RemovableVolume::Format format : kFormats) {
    for (bool desktop : {true, false}) {
      SCOPED_TRACE(std::string(RemovableVolume::format_name(format)) + (desktop ? " for the user" : " by root"));
      fs::path point;
      {
        auto drive = desktop ? std::make_unique<RemovableVolume>(format, kUser, kGroup)
                             : std::make_unique<RemovableVolume>(format);
        if (drive->machine_cannot()) KORVANTA_SKIP(drive->why_not());
        ASSERT_TRUE(drive->mounted()) << drive->why_not();
        point = drive->path();
        EXPECT_TRUE(is_mounted(point)) << drive->driver();
        ASSERT_FALSE(write_file(point / "message.eml", "Subject: x\r\n\r\nx\r\n"));
        fs::create_directory(point / "INBOX");
        ::chmod((point / "message.eml").c_str(), 0600);  // refused or ignored, never kept
        ::chmod((point / "INBOX").c_str(), 0700);
        OwnedFd folder(::open((point / "INBOX").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ModeKeeping found = mode_keeping(folder.get());
        EXPECT_TRUE(found.fixed_by_mount) << drive->driver();
        const std::string named = RemovableVolume::format_name(format);
        EXPECT_TRUE(found.file_system == named || found.file_system == "FUSE") << found.file_system;
        EXPECT_EQ(std::distance(fs::directory_iterator(point / "INBOX"), fs::directory_iterator()), 0);
        for (const fs::path& entry : {point, point / "message.eml", point / "INBOX"}) {
          struct stat st {};
          ASSERT_EQ(::stat(entry.c_str(), &st), 0) << entry;
          EXPECT_EQ(st.st_uid, desktop ? kUser : 0) << entry << " " << drive->driver();
          EXPECT_EQ(st.st_gid, desktop ? kGroup : 0) << entry << " " << drive->driver();
          if (desktop) {
            EXPECT_EQ(st.st_mode & 07777, 0777u) << entry << " " << drive->driver();
          }
        }
      }
      EXPECT_FALSE(is_mounted(point));
    }
  }
  OwnedFd own(::open(fs::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  EXPECT_FALSE(mode_keeping(own.get()).fixed_by_mount);
}

// ntfs-3g with its permissions option keeps the modes, with the same mountinfo line as without:
// the folder is asked, and a user's folder open to others there stays refused while one closed to
// them is the user's. A drive mounted before it in the same place does not answer for it.
TEST(RemovableDrive, AFuseDriveThatKeepsModesIsNotTakenForOneThatFixesThem) {
  testkit::SystemUser user("kvntfs");
  ASSERT_TRUE(user.available()) << user.why_not();
  {
    // Met first, and gone before the other takes its loop device and, likely, its mount's number.
    RemovableVolume fixed(RemovableVolume::Format::Ntfs, kUser, kGroup);
    if (fixed.machine_cannot()) KORVANTA_SKIP(fixed.why_not());
    OwnedFd root(::open(fixed.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(mode_keeping(root.get()).fixed_by_mount) << fixed.driver();
  }
  RemovableVolume drive(RemovableVolume::Format::NtfsWithPermissions);
  if (drive.machine_cannot()) KORVANTA_SKIP(drive.why_not());
  ASSERT_TRUE(drive.mounted()) << drive.why_not();
  OwnedFd root(::open(drive.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  EXPECT_FALSE(mode_keeping(root.get()).fixed_by_mount);
  for (const char* name : {"open", "closed"}) {
    fs::create_directory(drive.path() / name);
    user.give(drive.path() / name);
  }
  fs::permissions(drive.path() / "open", fs::perms::all);
  fs::permissions(drive.path() / "closed", fs::perms::owner_all);
  std::string said = testkit::as_user(user, [&] {
    auto open = FolderHandle::open(drive.path() / "open");
    auto closed = FolderHandle::open(drive.path() / "closed");
    return (open ? std::string("opened") : open.error()) + "\n" + (closed ? std::string("opened") : closed.error());
  });
  EXPECT_EQ(said, (drive.path() / "open").string() + ": writable by its group or others (mode 0777)\nopened");
}

TEST(RemovableDrive, ADriveAKilledTestLeftMountedIsUnmountedByTheNext) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe2(pipe_fds, O_CLOEXEC), 0);  // not held open by the drive's driver
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Never destroyed, as in a test killed before its end.
    auto* drive = new RemovableVolume(RemovableVolume::Format::ExFat, kUser, kGroup);
    std::string said = drive->mounted() ? drive->path().string() : "";
    ssize_t written = ::write(pipe_fds[1], said.data(), said.size());
    ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(pipe_fds[1]);
  std::string left;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) left.append(buffer, n);
  ::close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  RemovableVolume next(RemovableVolume::Format::ExFat, kUser, kGroup);
  if (next.machine_cannot()) KORVANTA_SKIP(next.why_not());
  ASSERT_TRUE(next.mounted()) << next.why_not();
  ASSERT_FALSE(left.empty());
  EXPECT_FALSE(is_mounted(left));
  EXPECT_FALSE(fs::exists(fs::path(left).parent_path()));
}

}  // namespace
}  // namespace korvanta
