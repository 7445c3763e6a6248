#include "testkit/owner_only.hpp"

#include <sys/stat.h>

#include <cstdio>

namespace korvanta::testkit {

namespace {
std::string mode_entry(const std::string& name, mode_t mode) {
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode & 07777));
  return name + " " + octal;
}

void check(const std::filesystem::path& path, const std::string& name, std::vector<std::string>& open) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return open.push_back(name + " (gone)");
  mode_t wanted = S_ISDIR(st.st_mode) ? 0700 : 0600;
  if ((st.st_mode & 07777) != wanted) open.push_back(mode_entry(name, st.st_mode));
}
}  // namespace

std::vector<std::string> not_owner_only(const std::filesystem::path& folder) {
  std::vector<std::string> open;
  check(folder, ".", open);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    check(entry.path(), entry.path().lexically_relative(folder).string(), open);
  return open;
}

UmaskScope::UmaskScope(unsigned mask) : before_(::umask(static_cast<mode_t>(mask))) {}
UmaskScope::~UmaskScope() { ::umask(static_cast<mode_t>(before_)); }

}  // namespace korvanta::testkit
