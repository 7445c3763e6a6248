#pragma once
// Server packages the test kit unpacks in place of installing them (they would take the place of
// Dovecot's): tools/bootstrap.sh keeps their .debs in /var/cache/korvanta.
#include <filesystem>
#include <string>

namespace korvanta::testkit {

// Unpacks the package's kept .deb (fetched into the cache when missing) into the folder;
// throws std::runtime_error when it cannot.
void unpack_kept_package(const std::string& package, const std::filesystem::path& into);

}  // namespace korvanta::testkit
