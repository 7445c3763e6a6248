#pragma once
// The lock on an archive being written: "<its name in lower case>.lock" beside it (FileLock, not
// waited for, gone when the lock ends), so that two runs, of one process or of two, never write one
// archive at once, whatever letter case each gives its name.
#include <filesystem>

#include "common/expected.hpp"
#include "common/file_lock.hpp"

namespace korvanta {

// The lock, held until it is destroyed. Failure: Busy (no text) while another run holds it; else
// the lock's failure after "Create archive file: ".
Expected<FileLock> lock_archive_output(const std::filesystem::path& archive);

}  // namespace korvanta
