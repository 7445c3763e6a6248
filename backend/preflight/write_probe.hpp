#pragma once
#include <filesystem>

namespace korvanta {

inline constexpr const char* kWriteTestFile = ".korvanta_write_test";

// Whether files can be written into the folder: creates it with its parents when missing, then
// writes ".korvanta_write_test" ("test") and deletes it again. The created folder stays.
bool destination_folder_writable(const std::filesystem::path& folder);

}  // namespace korvanta
