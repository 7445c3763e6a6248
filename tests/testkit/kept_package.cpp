/*
 * Unpacks a Debian package into a folder without installing it. The .deb comes from a cache
 * folder, which is searched first, filled through apt-get when it lacks the package, and searched
 * again.
 */
#include "testkit/kept_package.hpp"

#include <stdexcept>

#include "testkit/run_process.hpp"

namespace korvanta::testkit {

namespace fs = std::filesystem;

namespace {

const fs::path kDebCache = "/var/cache/korvanta";

fs::path cached_deb(const std::string& package) {
  if (!fs::is_directory(kDebCache)) return {};
  // The "_" ends the package name in a .deb's file name, so "mailutils" doesn't match
  // "mailutils-imap4d_...".
  for (const auto& entry : fs::directory_iterator(kDebCache))
    if (entry.path().filename().string().starts_with(package + "_")) return entry.path();
  return {};
}

// The package's .deb as tools/bootstrap.sh keeps it, fetched into that folder when missing.
fs::path kept_deb(const std::string& package) {
  if (auto deb = cached_deb(package); !deb.empty()) return deb;
  fs::create_directories(kDebCache);
  // The exit code is not looked at: the second search decides whether the fetch worked, and the
  // error text serves the exception.
  auto got = run_process({"sh", "-c", "cd " + kDebCache.string() + " && apt-get download -q " + package});
  if (auto deb = cached_deb(package); !deb.empty()) return deb;
  throw std::runtime_error(package + " cannot be fetched (run tools/bootstrap.sh): " + got.err);
}

}  // namespace

void unpack_kept_package(const std::string& package, const fs::path& into) {
  auto unpacked = run_process({"dpkg-deb", "-x", kept_deb(package).string(), into.string()});
  if (unpacked.exit_code != 0) throw std::runtime_error("cannot unpack " + package + ": " + unpacked.err);
}

}  // namespace korvanta::testkit
