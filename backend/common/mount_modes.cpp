#include "common/mount_modes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "common/file_io.hpp"

namespace korvanta {
namespace {

constexpr std::uint32_t kMsdosMagic = 0x4d44, kExfatMagic = 0x2011bab0, kNtfsMagic = 0x5346544e,
                        kNtfs3Magic = 0x7366746e, kFuseMagic = 0x65735546;
// mountinfo is read in full up to this size: a machine's mounts fit many times over.
constexpr std::size_t kMountinfoLimit = 8u << 20;

std::optional<std::string> kernel_file_system(std::uint32_t type) {
  switch (type) {
    case kMsdosMagic: return "FAT";
    case kExfatMagic: return "exFAT";
    case kNtfsMagic:
    case kNtfs3Magic: return "NTFS";
    default: return std::nullopt;
  }
}

// The kind a FUSE driver names in its subtype: "fuse.exfat", "fuseblk.ntfs-3g", "fuse.fusefat".
std::optional<std::string> fuse_file_system(const std::string& subtype) {
  if (subtype == "exfat") return "exFAT";
  if (subtype == "fusefat" || subtype == "vfat" || subtype == "msdos") return "FAT";
  if (subtype == "ntfs-3g" || subtype == "ntfs" || subtype == "lowntfs-3g") return "NTFS";
  return std::nullopt;
}

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0; at < line.size();) {
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

// The type a line gives after its optional fields' lone "-"; none for a line of another form.
std::optional<std::string_view> type_of_line(const std::vector<std::string_view>& fields) {
  constexpr std::size_t kFirstOptional = 6;
  for (std::size_t i = kFirstOptional; i + 1 < fields.size(); ++i)
    if (fields[i] == "-") return fields[i + 1];
  return std::nullopt;
}

// The file system type mountinfo gives for the mount of device `device`, or none.
std::optional<std::string> mount_type(dev_t device) {
  auto text = read_file("/proc/self/mountinfo", ReadLimits{kMountinfoLimit, false});
  if (!text) return std::nullopt;
  return mount_type_of_device(*text, major(device), minor(device));
}

// Whether a file made 0600 in the folder shows other bits; none when none could be made.
std::optional<bool> made_file_shows_other_bits(int folder_fd) {
  static std::atomic<unsigned> made{0};
  const std::string name = ".korvanta_mode_probe." + std::to_string(::getpid()) + "." + std::to_string(made++);
  int fd = ::openat(folder_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  bool looked = ::fstat(fd, &st) == 0;
  ::close(fd);
  ::unlinkat(folder_fd, name.c_str(), 0);
  if (!looked) return std::nullopt;
  return (st.st_mode & 07777 & ~0600u) != 0;
}

// The id of the mount holding `fd` that no later mount takes (STATX_MNT_ID_UNIQUE, Linux 6.8),
// or none where the kernel gives none.
std::optional<std::uint64_t> unique_mount_id(int fd) {
  constexpr unsigned kUniqueMountId = 0x4000;
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH, kUniqueMountId, &sx) != 0 || !(sx.stx_mask & kUniqueMountId)) return std::nullopt;
  return sx.stx_mnt_id;
}

// What each FUSE mount was found to do, by its unique id: a mount is looked at once, and no later
// mount, even of the same drive with other options, takes its answer.
std::mutex found_mutex;
std::map<std::uint64_t, ModeKeeping> found_for_mount;

// What a FUSE mount does as mountinfo names it, else as the folder `fd` shows; none when neither
// tells (an entry that is no folder on a mount that names no kind).
std::optional<ModeKeeping> fuse_mode_keeping(int fd, const struct stat& st) {
  std::optional<std::string> found = mount_type(st.st_dev);
  if (!found) return ModeKeeping{};
  const std::string& type = *found;
  if (std::size_t dot = type.find('.'); dot != std::string::npos) {
    if (auto kind = fuse_file_system(type.substr(dot + 1))) return ModeKeeping{true, *kind};
    return ModeKeeping{};
  }
  if (!S_ISDIR(st.st_mode)) return std::nullopt;
  std::optional<bool> fixed = made_file_shows_other_bits(fd);
  if (!fixed) return std::nullopt;
  return *fixed ? ModeKeeping{true, "FUSE"} : ModeKeeping{};
}

}  // namespace

std::optional<std::string> mount_type_of_device(std::string_view mountinfo, unsigned major, unsigned minor) {
  const std::string wanted = std::to_string(major) + ":" + std::to_string(minor);
  for (std::size_t at = 0; at < mountinfo.size();) {
    std::size_t end = mountinfo.find('\n', at);
    if (end == std::string_view::npos) end = mountinfo.size();
    std::vector<std::string_view> fields = fields_of(mountinfo.substr(at, end - at));
    at = end + 1;
    if (fields.size() < 3 || fields[2] != wanted) continue;
    if (auto type = type_of_line(fields)) return std::string(*type);
  }
  return std::nullopt;
}

ModeKeeping mode_keeping(int fd) {
  struct statfs fs {};
  struct stat st {};
  if (::fstatfs(fd, &fs) != 0 || ::fstat(fd, &st) != 0) return {};
  const auto type = static_cast<std::uint32_t>(fs.f_type);
  if (auto kind = kernel_file_system(type)) return {true, *kind};
  if (type != kFuseMagic) return {};
  std::optional<std::uint64_t> mount = unique_mount_id(fd);
  if (mount) {
    std::lock_guard lock(found_mutex);
    if (auto known = found_for_mount.find(*mount); known != found_for_mount.end()) return known->second;
  }
  std::optional<ModeKeeping> found = fuse_mode_keeping(fd, st);
  if (!found) return {};
  if (mount) {
    std::lock_guard lock(found_mutex);
    found_for_mount[*mount] = *found;
  }
  return *found;
}

}  // namespace korvanta
