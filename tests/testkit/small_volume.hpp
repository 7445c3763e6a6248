#pragma once
// A small file system mounted for a test, to run a disk full: a size-limited tmpfs, or an ext4
// image on a loop device made without reserved blocks. Needs root; `available()` says whether
// the mount worked. Unmounted and removed when the object dies.
#include <cstdint>
#include <filesystem>
#include <string>

#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

class SmallVolume {
 public:
  enum class Kind { Tmpfs, Ext4Loop };
  SmallVolume(Kind kind, std::uint64_t megabytes);
  ~SmallVolume();
  SmallVolume(const SmallVolume&) = delete;
  SmallVolume& operator=(const SmallVolume&) = delete;

  bool available() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }
  std::filesystem::path path() const { return dir_.path() / "mnt"; }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string why_not_;
};

}  // namespace korvanta::testkit
