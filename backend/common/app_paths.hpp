#pragma once
#include <filesystem>

namespace korvanta {

inline constexpr const char* kAppIdentifier = "com.korvanta.app";

// The per-user data folder: $XDG_DATA_HOME, else ~/.local/share; "." when neither can be found.
std::filesystem::path local_data_base();

// local_data_base() / "com.korvanta.app". Creates nothing.
std::filesystem::path app_data_dir();

// app_data_dir(), created with mode 0700 when it is missing and closed to other users when it is
// open to them. Returns the path even when creation fails.
std::filesystem::path ensure_app_data_dir();

}  // namespace korvanta
