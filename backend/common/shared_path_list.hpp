#pragma once
#include <filesystem>
#include <mutex>
#include <vector>

namespace korvanta {

// A list of paths behind a blocking mutex, shared by handle so holders outlive a state lookup.
struct SharedPathList {
  std::mutex mutex;
  std::vector<std::filesystem::path> paths;
};

}  // namespace korvanta
