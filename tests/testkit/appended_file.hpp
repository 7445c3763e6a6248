#pragma once
// A file that grows behind its reader's back, as another program would make it grow.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace korvanta::testkit {

// Appends `bytes` to the file, made when missing.
std::error_code append_to_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace korvanta::testkit
