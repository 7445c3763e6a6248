/*
 * Turns a suggested name into a plain one and claims it by creating the file. O_EXCL makes the
 * test for an existing file and the creation one step, so two claims running at once cannot both
 * succeed.
 */
#include "desktop/download_names.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "common/owned_fd.hpp"

namespace korvanta {
namespace {

constexpr int kMostNumbers = 10000;

// True when the file was created; false when something of that name exists already.
bool create_exclusively(const std::filesystem::path& path) {
  OwnedFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() >= 0) return true;
  if (errno == EEXIST) return false;
  throw std::filesystem::filesystem_error("Create download file", path, std::error_code(errno, std::generic_category()));
}

}  // namespace

std::string plain_download_name(std::string_view suggested) {
  // Both kinds of slash count: "a\b/c.txt" gives "c.txt", and "a/" leaves nothing and becomes
  // "download".
  auto slash = suggested.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? suggested : suggested.substr(slash + 1));
  if (name.empty() || name == "." || name == "..") return "download";
  return name;
}

std::filesystem::path claim_download_file(const std::filesystem::path& folder, std::string_view suggested) {
  std::filesystem::create_directories(folder);
  std::filesystem::path name = plain_download_name(suggested);
  if (create_exclusively(folder / name)) return folder / name;
  // Only the last extension is split off: when "a.tar.gz" is taken, the next try is "a.tar
  // (1).gz".
  std::string stem = name.stem().string();
  std::string extension = name.extension().string();
  for (int n = 1; n <= kMostNumbers; ++n) {
    auto candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    if (create_exclusively(candidate)) return candidate;
  }
  throw std::filesystem::filesystem_error("Create download file", folder / name, std::make_error_code(std::errc::file_exists));
}

}  // namespace korvanta
