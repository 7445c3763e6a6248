#include "common/app_paths.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace korvanta {

std::filesystem::path local_data_base() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share";
  return ".";
}

std::filesystem::path app_data_dir() { return local_data_base() / kAppIdentifier; }

std::filesystem::path ensure_app_data_dir() {
  auto dir = app_data_dir();
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) {
    std::filesystem::create_directories(dir.parent_path(), ec);
    ::mkdir(dir.c_str(), 0700);
  }
  // A folder made by an older version with the default mode is closed to other users.
  struct stat st {};
  if (::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
    ::chmod(dir.c_str(), st.st_mode & 0700);
  return dir;
}

}  // namespace korvanta
