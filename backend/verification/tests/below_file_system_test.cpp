// A byte of a saved message changed on the disk below the file system, the file's size and times
// left as they were: an ext4 image on a loop device, the byte written through the device while
// the file system is unmounted, then mounted again so that no cache holds the old bytes. The next
// daily run finds the damage and fetches the message again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "backup/eml_files.hpp"
#include "backup/folder_map.hpp"
#include "backup/message_files.hpp"
#include "common/file_io.hpp"
#include "testkit/must_run.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/backup_copy_check.hpp"
#include "verification_mailbox.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// An ext4 file system in an image file, attached to a loop device and mounted while it lives.
class LoopFileSystem {
 public:
  explicit LoopFileSystem(const fs::path& work) : image_(work / "disk.img"), mount_point_(work / "mnt") {
    fs::create_directories(mount_point_);
    auto made = testkit::run_process({"sh", "-c", "truncate -s 64M '" + image_.string() + "' && mkfs.ext4 -q -F '" +
                                                      image_.string() + "'"});
    if (made.exit_code != 0) {
      why_not_ = "cannot make an ext4 image: " + made.err;
      return;
    }
    auto attached = testkit::run_process({"losetup", "--find", "--show", image_.string()});
    if (attached.exit_code != 0) {
      why_not_ = "no loop device: " + attached.err;
      return;
    }
    device_ = trimmed(attached.out);
    if (!mount()) why_not_ = "cannot mount " + device_ + ": " + std::strerror(errno);
  }
  ~LoopFileSystem() {
    if (mounted_) ::umount(mount_point_.c_str());
    if (!device_.empty()) testkit::run_process({"losetup", "--detach", device_});
  }

  const std::optional<std::string>& why_not() const { return why_not_; }
  const fs::path& mount_point() const { return mount_point_; }

  bool mount() {
    mounted_ = ::mount(device_.c_str(), mount_point_.c_str(), "ext4", 0, nullptr) == 0;
    return mounted_;
  }
  bool unmount() {
    ::sync();
    mounted_ = ::umount(mount_point_.c_str()) != 0;
    return !mounted_;
  }

  // Flips a bit of the byte at `offset` of the device, past every cache.
  bool flip_on_device(std::uint64_t offset) const {
    int fd = ::open(device_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    char byte = 0;
    bool done = ::pread(fd, &byte, 1, static_cast<off_t>(offset)) == 1;
    byte ^= 0x04;
    done = done && ::pwrite(fd, &byte, 1, static_cast<off_t>(offset)) == 1 && ::fsync(fd) == 0;
    ::ioctl(fd, BLKFLSBUF, 0);
    ::close(fd);
    return done;
  }

 private:
  fs::path image_, mount_point_;
  std::string device_;
  bool mounted_ = false;
  std::optional<std::string> why_not_;
};

// Where the file's first byte lies on its device (FIEMAP), when it lies in a block of its own.
std::optional<std::uint64_t> physical_offset(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  alignas(fiemap) char buffer[sizeof(fiemap) + sizeof(fiemap_extent)] = {};
  auto* map = reinterpret_cast<fiemap*>(buffer);
  map->fm_length = FIEMAP_MAX_OFFSET;
  map->fm_flags = FIEMAP_FLAG_SYNC;
  map->fm_extent_count = 1;
  bool found = ::ioctl(fd, FS_IOC_FIEMAP, map) == 0 && map->fm_mapped_extents == 1 &&
               !(map->fm_extents[0].fe_flags & (FIEMAP_EXTENT_UNKNOWN | FIEMAP_EXTENT_DATA_INLINE));
  ::close(fd);
  if (!found) return std::nullopt;
  return map->fm_extents[0].fe_physical;
}

struct Times {
  off_t size;
  timespec modified, changed;
  bool operator==(const Times& o) const {
    return size == o.size && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

Times times_of(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0);
  return {st.st_size, st.st_mtim, st.st_ctim};
}

void run_backup(const fs::path& destination, verifytest::RecordingLink& link) {
  BackupCopyCheck check;
  backup::run_local_export_thread(verifytest::backup_job(destination, ExportFormat::Eml), link, &check);
  ASSERT_TRUE(link.errors.empty()) << link.errors.front();
  ASSERT_TRUE(link.output_dir);
}

TEST(BelowTheFileSystem, TheNextDailyRunFindsAByteChangedOnTheDiskAndFetchesTheMessageAgain) {
  if (::geteuid() != 0) KORVANTA_SKIP("a loop device needs root");
  testkit::TempDir work;
  LoopFileSystem disk(work.path());
  if (disk.why_not()) KORVANTA_SKIP(*disk.why_not());
  verifytest::RecordingLink first, second;
  ASSERT_NO_FATAL_FAILURE(run_backup(disk.mount_point(), first));
  fs::path root = *first.output_dir;
  fs::path file =
      backup::folder_path(root, backup::load_folder_map(root, {"INBOX"}, backup::UnreadableMap::Left).dirs, "INBOX") / backup::eml_file_name(2);
  std::string original = *read_file(file);
  auto offset = physical_offset(file);
  ASSERT_TRUE(offset) << "the file has no block of its own";
  Times before = times_of(file);
  // The damage comes a while after the run: the next run takes no file for one just written.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));

  ASSERT_TRUE(disk.unmount());
  ASSERT_TRUE(disk.flip_on_device(*offset + original.size() / 2));
  ASSERT_TRUE(disk.mount());
  std::string damaged = *read_file(file);
  ASSERT_NE(damaged, original) << "the change did not reach the file";
  ASSERT_EQ(damaged.size(), original.size());
  ASSERT_TRUE(times_of(file) == before) << "the file's state must not tell";

  ASSERT_NO_FATAL_FAILURE(run_backup(disk.mount_point(), second));
  EXPECT_NE(std::find(second.warnings.begin(), second.warnings.end(), verifytest::repaired_warning("INBOX", 2)),
            second.warnings.end())
      << testing::PrintToString(second.warnings);
  EXPECT_EQ(*read_file(file), original);
  EXPECT_EQ(*read_file(file.string() + ".bad"), damaged);
  EXPECT_EQ((*second.verification)["status"], "complete") << second.verification->dump(1);
}

}  // namespace
}  // namespace korvanta
