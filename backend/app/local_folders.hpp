#pragma once
#include <filesystem>

#include "common/expected.hpp"

namespace korvanta {

// Whether a folder is a program or an installer by its last name (".app", ".pkg", ".command",
// ".exe" after full lower-casing); an export folder ("backup-…", "archive-…") with such an ending
// counts only when it holds an entry "Contents".
bool is_program_or_installer(const std::filesystem::path& path);

// Shows an existing folder in the file manager; refuses a missing folder, programs and installers.
Expected<void> open_folder(const std::filesystem::path& path);

// Whether an absolute path is present on disk (links followed).
bool path_exists(const std::filesystem::path& path);

}  // namespace korvanta
