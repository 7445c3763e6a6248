#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "shell/app_state.hpp"

namespace korvanta {

// Appends the files to the list that the program deletes when it exits.
void register_exit_cleanup(const std::shared_ptr<SharedPathList>& exit_list,
                           const std::vector<std::filesystem::path>& files);

}  // namespace korvanta
