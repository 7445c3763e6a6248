#pragma once
// A tar stream with GNU headers for regular files: mode 0644, uid and gid 0, long names through a
// "././@LongLink" entry, sizes from 8 GiB on in base-256.
#include <cstdint>
#include <string>

#include "archives/formats/byte_stream.hpp"

namespace korvanta {

// The 512-byte header block of a regular file.
std::string tar_file_header(std::string_view name, std::uint64_t size, std::int64_t mtime, char typeflag = '0');

// The name as a header's 100-byte field holds it: cut back to the last whole UTF-8 character.
std::string tar_header_name(std::string_view name);

class TarWriter {
 public:
  explicit TarWriter(ByteSink& out) : out_(out) {}
  // The long-name entry when the name needs one, then the file's header; `size` data bytes must follow.
  Expected<void> begin_file(std::string_view name, std::uint64_t size, std::int64_t mtime);
  Expected<void> write_data(std::string_view bytes) { return out_.write(bytes); }
  // The zero bytes up to the next block after a file of `size` bytes.
  Expected<void> end_file(std::uint64_t size);
  // The two zero blocks that end the archive.
  Expected<void> finish();

 private:
  ByteSink& out_;
};

}  // namespace korvanta
