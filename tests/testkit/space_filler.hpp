#pragma once
// Fills a test's small volume until exactly the asked free space is left, to try a free-space
// bound at its edge.
#include <cstdint>
#include <filesystem>
#include <functional>

namespace korvanta::testkit {

// Grows the file `filler` (made when missing) until the volume it lies on has `bytes` free, as
// available_space reads it; true when that is what it has then. The volume's block size must
// divide `bytes`.
bool leave_free(const std::filesystem::path& filler, std::uint64_t bytes);

// One edge of a kept free space: what the volume has free and what may be written then.
struct FreeEdge {
  const char* name;        // "a block below", "at" or "a block above"
  std::uint64_t free;      // bytes free on the volume
  std::uint64_t writable;  // the free space less the kept one, none below it
};

// Leaves the volume of `folder` (of 4096-byte blocks, as a tmpfs) with a block below, exactly and a
// block above `kept` bytes free in turn, through the file "filler" in `folder`, and runs `check` at
// each edge, its failures traced with the edge's name. Fails the test and stops at an edge the
// volume cannot be filled to.
void at_kept_free_edges(const std::filesystem::path& folder, std::uint64_t kept,
                        const std::function<void(const FreeEdge&)>& check);

}  // namespace korvanta::testkit
