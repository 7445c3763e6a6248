#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "common/shared_path_list.hpp"

namespace korvanta {

// The files the program deletes when it exits.
using ExitCleanupList = SharedPathList;

// Appends the files to the list that the program deletes when it exits.
void register_exit_cleanup(const std::shared_ptr<ExitCleanupList>& exit_list,
                           const std::vector<std::filesystem::path>& files);

}  // namespace korvanta
