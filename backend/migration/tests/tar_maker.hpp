#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace korvanta {

struct TarEntry {
  std::string path;
  std::string content;      // a file's bytes, or the target of a link
  enum Kind { File, Dir, Symlink, Hardlink } kind = File;
  unsigned mode = 0755;
};

// Writes a plain tar archive with exactly these entries, paths as given.
void write_tar(const std::filesystem::path& archive, const std::vector<TarEntry>& entries);

// The entries of a tar archive as path and permission bits.
std::vector<std::pair<std::string, unsigned>> tar_modes(const std::filesystem::path& archive);

}  // namespace korvanta
