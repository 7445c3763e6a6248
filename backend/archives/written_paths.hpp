#pragma once
#include <filesystem>

#include "shell/app_state.hpp"

namespace korvanta {

// Adds a folder to the register of folders written in this run, unless a path with the same
// parts is already there.
void remember_written_path(SharedPathList& written_paths, const std::filesystem::path& folder);

}  // namespace korvanta
