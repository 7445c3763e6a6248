#pragma once
// Opening a file that may be anything a folder can hold: a named pipe or a device must neither
// hold the caller up nor be read as if it were a file.
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "common/expected.hpp"

namespace korvanta {

// Opens a file for reading only when it is a regular file (links followed): the open does not wait
// on a named pipe or a device, and the kind of what was opened is checked before anything is read.
// Failure: the system's description, or "not a regular file (a named pipe)" and the like. The
// descriptor is the caller's to close.
Expected<int> open_regular_file(const std::filesystem::path& path);

// What a file of this mode is, for a text: "a named pipe", "a socket", "a device", "a folder", …
std::string file_kind_text(mode_t mode);

}  // namespace korvanta
