#pragma once
#include <filesystem>

#include "common/expected.hpp"

namespace korvanta {

// Unpacks the tar archive into the existing folder `into`, streaming it through a small buffer.
// Entries whose path, or whose link target, would lead outside the folder are skipped. Fails
// with "Failed to open <archive>: …" or "Failed to unpack imapsync bundle: …".
Expected<void> unpack_bundle_archive(const std::filesystem::path& archive, const std::filesystem::path& into);

}  // namespace korvanta
