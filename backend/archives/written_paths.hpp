#pragma once
#include <filesystem>

#include "common/shared_path_list.hpp"

namespace korvanta {

// The register of folders written in this run.
using WrittenPaths = SharedPathList;

// Adds a folder to the register of folders written in this run, unless a path with the same
// parts is already there.
void remember_written_path(WrittenPaths& written_paths, const std::filesystem::path& folder);

}  // namespace korvanta
