#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace korvanta {

// The user's known folders, as the desktop's user-dirs settings name them, else the usual
// folder in the home folder ("Downloads", "Documents", "Desktop"). None when no home is known.
std::optional<std::filesystem::path> downloads_folder();
std::optional<std::filesystem::path> documents_folder();
std::optional<std::filesystem::path> desktop_folder();

// The folder of a placeholder "$DOWNLOAD", "$DOCUMENT" or "$DESKTOP"; none for any other text.
std::optional<std::filesystem::path> known_folder(std::string_view placeholder);

}  // namespace korvanta
