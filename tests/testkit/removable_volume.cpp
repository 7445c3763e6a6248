#include "testkit/removable_volume.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

#include "testkit/run_process.hpp"

namespace korvanta::testkit {
namespace {

namespace fs = std::filesystem;

// The mount point's name: the prefix and the process id of the test that mounted it.
constexpr const char* kMountPrefix = "korvanta-volume-";

// A field of /proc/self/mountinfo with its escapes ("\040" for a space) undone.
std::string unescaped(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool process_alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// Unmounts the drives of test processes that no longer run (killed before their destructor) and
// removes the folders they were made in.
void unmount_leftovers() {
  std::ifstream mounts("/proc/self/mountinfo");
  std::vector<fs::path> left;
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    fields >> id >> parent >> device >> root >> point;
    fs::path mount_point = unescaped(point);
    std::string name = mount_point.filename().string();
    if (name.rfind(kMountPrefix, 0) != 0) continue;
    pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + std::char_traits<char>::length(kMountPrefix)));
    if (pid > 0 && !process_alive(pid)) left.push_back(mount_point);
  }
  for (const fs::path& point : left) {
    run_process({"umount", "-l", point.string()});
    std::error_code ec;
    if (point.parent_path().filename().string().rfind("korvanta-test-", 0) == 0) fs::remove_all(point.parent_path(), ec);
  }
}

bool kernel_knows(const std::string& type) {
  std::ifstream listed("/proc/filesystems");
  for (std::string line; std::getline(listed, line);)
    if (line.size() >= type.size() && line.compare(line.size() - type.size(), type.size(), type) == 0 &&
        (line.size() == type.size() || line[line.size() - type.size() - 1] == '\t'))
      return true;
  return false;
}

const char* kernel_type(RemovableVolume::Format format) {
  switch (format) {
    case RemovableVolume::Format::ExFat: return "exfat";
    case RemovableVolume::Format::Fat: return "vfat";
    case RemovableVolume::Format::Ntfs: return "ntfs3";
    case RemovableVolume::Format::NtfsWithPermissions: break;
  }
  return "no kernel driver";
}

std::vector<std::string> make_command(RemovableVolume::Format format, const std::string& image) {
  switch (format) {
    case RemovableVolume::Format::ExFat: return {"mkfs.exfat", image};
    case RemovableVolume::Format::Fat: return {"mkfs.vfat", "-F", "32", image};
    case RemovableVolume::Format::Ntfs:
    case RemovableVolume::Format::NtfsWithPermissions: break;
  }
  return {"mkntfs", "--force", "--quick", image};
}

std::string failed(const std::vector<std::string>& argv, const ProcessResult& r) {
  return argv.front() + " exited " + std::to_string(r.exit_code) + ": " + r.err + r.out;
}

}  // namespace

const char* RemovableVolume::format_name(Format format) {
  switch (format) {
    case Format::ExFat: return "exFAT";
    case Format::Fat: return "FAT";
    case Format::Ntfs: return "NTFS";
    case Format::NtfsWithPermissions: break;
  }
  return "NTFS keeping permissions";
}

RemovableVolume::RemovableVolume(Format format, std::uint64_t megabytes)
    : path_(dir_.path() / (kMountPrefix + std::to_string(::getpid()))) {
  make_and_mount(format, {false, 0, 0}, megabytes);
}

RemovableVolume::RemovableVolume(Format format, uid_t uid, gid_t gid, std::uint64_t megabytes)
    : path_(dir_.path() / (kMountPrefix + std::to_string(::getpid()))) {
  make_and_mount(format, {true, uid, gid}, megabytes);
}

void RemovableVolume::make_and_mount(Format format, Owner owner, std::uint64_t megabytes) {
  if (::geteuid() != 0) {
    machine_cannot_ = true;
    why_not_ = "mounting a drive needs root";
    return;
  }
  unmount_leftovers();
  // Reached by every user, as a desktop's /media/<user> is by its user.
  fs::permissions(dir_.path(), fs::perms(0755));
  fs::create_directory(path());
  const std::string image = (dir_.path() / "drive.img").string();
  std::vector<std::string> make = make_command(format, image);
  ProcessResult r = run_process({"truncate", "-s", std::to_string(megabytes) + "M", image});
  if (r.exit_code == 0) r = run_process(make);
  if (r.exit_code != 0) {
    why_not_ = failed(make, r);
    return;
  }
  std::string kernel_error, fuse_error;
  if (kernel_knows(kernel_type(format)) && mount_by_kernel(format, owner, image, kernel_error)) return;
  if (!kernel_knows("fuse") || !fs::exists("/dev/fuse") || !fs::exists("/dev/loop-control")) {
    machine_cannot_ = true;
    why_not_ = std::string("the kernel has no ") + kernel_type(format) + " driver, and no FUSE or no loop devices " +
               kernel_error;
    return;
  }
  if (!mount_by_fuse(format, owner, image, fuse_error)) why_not_ = kernel_error + fuse_error;
}

bool RemovableVolume::mount_by_kernel(Format format, Owner owner, const std::string& image, std::string& error) {
  // The kernel's drivers take the mounter's umask where none is given; a desktop's mount leaves
  // every file 0777, as the FUSE drivers do by default.
  std::string options = "loop";
  if (owner.desktop)
    options += ",uid=" + std::to_string(owner.uid) + ",gid=" + std::to_string(owner.gid) + ",umask=0";
  std::vector<std::string> argv = {"mount", "-t", kernel_type(format), "-o", options, image, path().string()};
  ProcessResult r = run_process(argv);
  mounted_ = r.exit_code == 0;
  if (mounted_) driver_ = std::string("kernel ") + kernel_type(format);
  else error = failed(argv, r) + "; ";
  return mounted_;
}

bool RemovableVolume::mount_by_fuse(Format format, Owner owner, const std::string& image, std::string& error) {
  std::vector<std::string> attach = {"losetup", "--find", "--show", image};
  ProcessResult r = run_process(attach);
  if (r.exit_code != 0) {
    error = failed(attach, r);
    return false;
  }
  std::string device = r.out.substr(0, r.out.find('\n'));
  const std::string ids = "uid=" + std::to_string(owner.uid) + ",gid=" + std::to_string(owner.gid);
  std::vector<std::string> argv;
  switch (format) {
    case Format::ExFat:  // root's mount lets others in (allow_other) by itself
      argv = {"mount.exfat-fuse"};
      if (owner.desktop) argv.insert(argv.end(), {"-o", ids});
      break;
    case Format::Fat:  // fusefat writes only with rw+ and shows 0700 unless told a umask
      argv = {"fusefat", "-o", owner.desktop ? "rw+,allow_other,umask=0," + ids : std::string("rw+")};
      break;
    case Format::Ntfs:
      argv = {"ntfs-3g"};
      if (owner.desktop) argv.insert(argv.end(), {"-o", ids + ",windows_names"});
      break;
    case Format::NtfsWithPermissions:
      argv = {"ntfs-3g", "-o", "permissions"};
      break;
  }
  argv.insert(argv.end(), {device, path().string()});
  r = run_process(argv);
  mounted_ = r.exit_code == 0;
  // Detached now, the loop device goes with the driver's last hold on it, when it is unmounted.
  run_process({"losetup", "--detach", device});
  if (mounted_) driver_ = "FUSE " + argv.front();
  else error = failed(argv, r);
  return mounted_;
}

RemovableVolume::~RemovableVolume() {
  if (mounted_ && run_process({"umount", path().string()}).exit_code != 0) run_process({"umount", "-l", path().string()});
}

}  // namespace korvanta::testkit
