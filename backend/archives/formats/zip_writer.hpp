#pragma once
// A ZIP file written front to back: every entry deflated, dated 1980-01-01 00:00, made on Unix by
// version 4.5 with mode 0644, in ZIP64 form (its local header carries the 64-bit sizes); the
// ZIP64 end records follow when the entries, or the central directory's size or place, outgrow
// the classic end record.
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/expected.hpp"

namespace korvanta {

class ZipWriter {
 public:
  // Writes to the open file (not owned) from its start.
  explicit ZipWriter(int fd) : fd_(fd) {}

  // Starts an entry. With `known` the CRC-32 and sizes go into its local header now; otherwise
  // end_entry() writes them back into it.
  struct Sizes {
    std::uint32_t crc = 0;
    std::uint64_t compressed = 0;
    std::uint64_t uncompressed = 0;
  };
  std::error_code begin_entry(std::string_view name, const Sizes* known);
  // Raw deflate data of the current entry.
  std::error_code write_data(std::string_view deflated);
  std::error_code end_entry(const Sizes& sizes);
  // The central directory and the end records, then the buffer emptied into the file.
  std::error_code finish();

 private:
  struct Entry {
    std::string name;
    Sizes sizes;
    std::uint64_t offset = 0;
  };
  std::error_code put(std::string_view bytes);
  std::error_code flush();

  int fd_;
  std::string buffer_;
  std::uint64_t position_ = 0;  // bytes written through the buffer so far
  std::vector<Entry> entries_;
};

}  // namespace korvanta
