#include "migration/bundle_install.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <system_error>

#include "common/app_paths.hpp"
#include "common/file_io.hpp"
#include "common/unicode_text.hpp"
#include "migration/bundle_paths.hpp"
#include "migration/bundle_unpack.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

constexpr const char* kArchiveName = "imapsync-bundle.tar";
// Where `make install` puts the archive, seen from the installed program's folder.
constexpr const char* kInstalledDataDir = "../share/korvanta";

std::mutex bundle_install_lock;

// None when the program's own path cannot be read: a relative one would lead into the working folder.
std::optional<fs::path> executable_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.is_absolute()) return std::nullopt;
  return exe.parent_path();
}

bool bundle_installed(const fs::path& dir) {
  std::error_code ec;
  return fs::exists(bundled_perl_path(dir), ec) && fs::exists(dir / "imapsync", ec);
}

bool stamp_is_current(const fs::path& dir, const std::optional<std::string>& stamp) {
  if (!stamp) return true;
  auto stored = read_file(dir / ".bundle-stamp");
  return stored && trim_unicode_white_space(*stored) == *stamp;
}

fs::path with_extension(const fs::path& dir, const char* extension) {
  fs::path renamed = dir;
  return renamed.replace_extension(extension);
}

// Moves the unpacked folder into the place of the bundle folder.
Expected<fs::path> swap_into_place(const fs::path& fresh, const fs::path& dir, bool installed) {
  std::error_code ec;
  if (fs::exists(dir, ec)) {
    fs::path old = with_extension(dir, "old");
    fs::remove_all(old, ec);
    fs::rename(dir, old, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove_all(fresh, ignored);
      if (installed) return dir;
      return Failure(FailureKind::Other, "Failed to replace the imapsync bundle: " + ec.message());
    }
    fs::remove_all(old, ec);
  }
  fs::rename(fresh, dir, ec);
  if (ec) return Failure(FailureKind::Other, "Failed to move the unpacked imapsync bundle into place: " + ec.message());
  ::chmod(dir.c_str(), 0700);
  return dir;
}

}  // namespace

std::optional<fs::path> find_bundle_archive() {
  auto exe_dir = executable_dir();
  if (!exe_dir) return std::nullopt;
  for (const fs::path& candidate : {*exe_dir / "../Resources" / kArchiveName, *exe_dir / "resources" / kArchiveName,
                                    *exe_dir / kInstalledDataDir / kArchiveName}) {
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> bundle_stamp(const fs::path& archive) {
  struct stat st {};
  if (::stat(archive.c_str(), &st) != 0 || st.st_mtim.tv_sec < 0) return std::nullopt;
  return std::to_string(st.st_size) + "-" + std::to_string(st.st_mtim.tv_sec);
}

Expected<fs::path> install_bundle(const std::optional<fs::path>& archive, const fs::path& dir) {
  std::lock_guard lock(bundle_install_lock);
  bool installed = bundle_installed(dir);
  auto stamp = archive ? bundle_stamp(*archive) : std::nullopt;
  if (installed && stamp_is_current(dir, stamp)) return dir;
  if (!archive) return Failure(FailureKind::Other, std::string(kArchiveName) + " not found in resources");
  fs::path fresh = with_extension(dir, "new");
  std::error_code ec;
  fs::remove_all(fresh, ec);
  fs::create_directories(dir.parent_path(), ec);
  if (::mkdir(fresh.c_str(), 0700) != 0)
    return Failure(FailureKind::Other,
                   "Failed to create imapsync directory: " + std::error_code(errno, std::generic_category()).message());
  if (auto unpacked = unpack_bundle_archive(*archive, fresh); !unpacked) {
    fs::remove_all(fresh, ec);
    if (installed) return dir;
    return unpacked.failure();
  }
  if (stamp) write_file(fresh / ".bundle-stamp", *stamp);
  return swap_into_place(fresh, dir, installed);
}

Expected<fs::path> install_imapsync_bundle() {
  ensure_app_data_dir();
  return install_bundle(find_bundle_archive(), imapsync_bundle_dir());
}

}  // namespace korvanta
