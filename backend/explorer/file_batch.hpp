#pragma once
// Reading many small allowed files whole in one request, for folders of many small mail files:
// a round trip for a batch of files instead of one per file. Each file is checked and opened as
// a ranged read does it (read_range_task), and fails on its own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "common/json.hpp"
#include "explorer/explorer_paths.hpp"

namespace korvanta {

// At most this many files a request,
inline constexpr std::size_t kMaxBatchFiles = 256;
// of at most 1 MiB each (a longer file is read by ranges),
inline constexpr std::uint64_t kMaxBatchFileLength = 1024 * 1024;
// and 16 MiB in all.
inline constexpr std::uint64_t kMaxBatchLength = 16 * 1024 * 1024;

// A file to read: its first `length` bytes.
struct FileAsk {
  std::string path;
  std::uint64_t length = 0;
};

// The files of a request, a list of {"path", "len"}. A value of another shape throws
// std::invalid_argument with the record reader's message; more than kMaxBatchFiles files fail
// "TOO_MANY_FILES" and lengths above kMaxBatchLength in all "TOO_LARGE", before any is read.
Expected<std::vector<FileAsk>> read_file_asks(const Json& files);

using FileBytes = Expected<std::vector<std::uint8_t>>;

// Each file's first `length` bytes (fewer of a shorter file), or its own failure: "TOO_LARGE" for
// a length above kMaxBatchFileLength, else the failures of read_range_task.
std::vector<FileBytes> read_files_task(const PathList& written_folders, const PathList& explorer_roots,
                                       const std::vector<FileAsk>& asks);

// The answer as one byte string: the byte length of a header as 4 bytes little-endian, the header
// (a JSON list of, per file, the number of its bytes or its failure's text), then the bytes of
// the files read, one after another.
std::vector<std::uint8_t> files_answer(const std::vector<FileBytes>& files);

}  // namespace korvanta
