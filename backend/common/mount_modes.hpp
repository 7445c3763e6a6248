#pragma once
// Whether a file system keeps the modes set on its entries, or shows modes its mount fixes: on
// exFAT, FAT and NTFS every entry shows the owner, group and mode the mount's options give (a
// desktop mounts a stick for its user, every file 0777), and chmod changes nothing.
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

struct ModeKeeping {
  bool fixed_by_mount = false;
  // The file system as found: "exFAT", "FAT", "NTFS" (by the kernel's driver or FUSE's), or "FUSE"
  // for one that names no kind; empty when the modes are kept.
  std::string file_system;
};

// What the file system holding the open folder or file `fd` does. The kernel's exFAT, FAT and
// NTFS drivers are known by statfs's f_type; FUSE has one f_type for all, and its kind is the
// subtype /proc/self/mountinfo gives ("fuse.fusefat"). Where FUSE names none ("fuseblk": ntfs-3g
// and exfat-fuse on a drive), the folder `fd` is asked: a file made there with mode 0600 shows
// other bits only where the mount fixes the modes (ntfs-3g keeps them with its "permissions"
// option, and mountinfo shows the same line either way). A FUSE mount's answer is kept for it by
// its unique mount id where the kernel gives one. Modes are taken as kept whenever nothing shows
// otherwise.
ModeKeeping mode_keeping(int fd);

// The file system type ("ext4", "fuse.fusefat", "fuseblk") that /proc/self/mountinfo's text gives
// on the first well-formed line of device `major`:`minor`; none when no such line names it. A
// line: "36 35 98:0 /root /mnt rw,noatime master:1 - ext3 /dev/root rw" (mount id, parent id,
// device, root, mount point, options, optional fields ended by a lone "-", then the type).
std::optional<std::string> mount_type_of_device(std::string_view mountinfo, unsigned major, unsigned minor);

}  // namespace korvanta
