#pragma once
#include <filesystem>

#include "shell/command.hpp"

namespace korvanta {

// Whether a folder is a program or an installer by its last name (".app", ".pkg", ".command",
// ".exe" after full lower-casing); an export folder ("backup-…", "archive-…") with such an ending
// counts only when it holds an entry "Contents".
bool is_program_or_installer(const std::filesystem::path& path);

// open_folder {path}: shows an existing folder in the file manager; refuses programs and installers.
Json open_folder(CommandContext& ctx);

// path_exists {path}: whether an absolute path is present on disk (links followed).
Json path_exists(CommandContext& ctx);

}  // namespace korvanta
