#pragma once
// Reading a range of bytes of an allowed file, for the explorer's readers of large mail files.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/expected.hpp"
#include "explorer/explorer_paths.hpp"

namespace korvanta {

// The largest range one read hands out: 16 MiB.
inline constexpr std::uint64_t kMaxReadLength = 16 * 1024 * 1024;

// Up to `length` bytes of the file from `offset` (none at or past its end). Failures:
// "NOT_ALLOWED", "TOO_LARGE" (length above kMaxReadLength), "NOT_FOUND" (also for a file gone
// since the path check), "READ_FAILED" (a folder, or a failed open or read).
Expected<std::vector<std::uint8_t>> read_range_task(const PathList& written_folders, const PathList& explorer_roots,
                                      const std::filesystem::path& path, std::uint64_t offset, std::uint64_t length);

// The same read of a path already checked and resolved: opened without following a link put in
// its place since, read as a regular file only. Failures: "NOT_FOUND", "READ_FAILED".
Expected<std::vector<std::uint8_t>> read_resolved_range(const std::filesystem::path& resolved, std::uint64_t offset,
                                                        std::uint64_t length);

}  // namespace korvanta
