#pragma once
// A drive of the kinds users carry (exFAT, FAT, NTFS), made for a test in its own folder and
// mounted there as a desktop mounts it for a user (the user's uid and gid, no umask: every file
// shows 0777 and chmod changes nothing) or as root mounts it with no options. The kernel's driver
// is used where the kernel has one, else the FUSE one (exfat-fuse, fusefat, ntfs-3g) on a loop
// device. Needs root. Unmounted when the object dies, and a drive a killed run left mounted is
// unmounted when the next one is made.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

class RemovableVolume {
 public:
  // NtfsWithPermissions: NTFS as ntfs-3g mounts it with its "permissions" option (as a machine
  // that also starts Windows has it in its fstab), keeping the modes set; FUSE only.
  enum class Format { ExFat, Fat, Ntfs, NtfsWithPermissions };
  // Mounted as root mounts it by default.
  explicit RemovableVolume(Format format, std::uint64_t megabytes = 64);
  // Mounted as a desktop mounts it for the user `uid` of group `gid`.
  RemovableVolume(Format format, uid_t uid, gid_t gid, std::uint64_t megabytes = 64);
  ~RemovableVolume();
  RemovableVolume(const RemovableVolume&) = delete;
  RemovableVolume& operator=(const RemovableVolume&) = delete;

  bool mounted() const { return mounted_; }
  // Whether this machine cannot mount the drive at all (not root, or neither the kernel's driver
  // nor FUSE nor loop devices): the one case a test may skip for, with why_not(). Any other
  // failure to mount is the test's own.
  bool machine_cannot() const { return machine_cannot_; }
  const std::string& why_not() const { return why_not_; }
  // What mounted it: "kernel exfat", "FUSE ntfs-3g", …
  const std::string& driver() const { return driver_; }
  const std::filesystem::path& path() const { return path_; }

  static const char* format_name(Format format);

 private:
  struct Owner {
    bool desktop;  // mounted for the user below, else as root mounts it
    uid_t uid;
    gid_t gid;
  };
  void make_and_mount(Format format, Owner owner, std::uint64_t megabytes);
  bool mount_by_kernel(Format format, Owner owner, const std::string& image, std::string& error);
  bool mount_by_fuse(Format format, Owner owner, const std::string& image, std::string& error);

  TempDir dir_;
  std::filesystem::path path_;  // named by the process that made it
  bool mounted_ = false, machine_cannot_ = false;
  std::string why_not_, driver_;
};

}  // namespace korvanta::testkit
