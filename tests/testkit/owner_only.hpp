#pragma once
// What lies below a folder that other users could read or enter: for tests of files the program
// keeps to the user alone.
#include <filesystem>
#include <string>
#include <vector>

namespace korvanta::testkit {

// Each entry below `folder`, and the folder itself, whose mode is not owner-only (0700 for a
// folder, 0600 for a file), as "relative/path 0755"; empty when all are the user's alone.
std::vector<std::string> not_owner_only(const std::filesystem::path& folder);

// Sets the process's umask for the object's life and puts the earlier one back.
class UmaskScope {
 public:
  explicit UmaskScope(unsigned mask);
  ~UmaskScope();
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  unsigned before_;
};

}  // namespace korvanta::testkit
