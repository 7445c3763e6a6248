#pragma once
// Fills a test's small volume until exactly the asked free space is left, to try a free-space
// bound at its edge.
#include <cstdint>
#include <filesystem>

namespace korvanta::testkit {

// Grows the file `filler` (made when missing) until the volume it lies on has `bytes` free, as
// available_space reads it; true when that is what it has then. The volume's block size must
// divide `bytes`.
bool leave_free(const std::filesystem::path& filler, std::uint64_t bytes);

}  // namespace korvanta::testkit
