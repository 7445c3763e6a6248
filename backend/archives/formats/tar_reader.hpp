#pragma once
// Reads a tar stream entry by entry with bounds: header checksums are checked, GNU long names and
// links and PAX records are bounded, sizes may be octal or base-256, and a stream that ends inside
// an entry's data is a read failure, never a short entry. A size that cannot be read is a failure;
// a time that cannot be read or held is no time, and the mode is not read at all.
#include <cstdint>
#include <optional>
#include <string>

#include "archives/formats/byte_stream.hpp"

namespace korvanta {

struct TarEntry {
  std::string name;
  std::uint64_t size = 0;
  std::optional<std::int64_t> mtime;  // seconds since 1970, negative before; none when unreadable
  char typeflag = '0';  // "0" (or NUL) a regular file, "5" a folder, anything else as the header says
  bool is_regular_file() const { return typeflag == '0' || typeflag == '\0'; }
};

class TarReader {
 public:
  // Long names, long links and PAX records are read up to this size.
  static constexpr std::size_t kMaxMetaRecord = 64 * 1024;

  explicit TarReader(ByteSource& in) : in_(in) {}
  // The next entry (its unread data are skipped first); nothing at the archive's end.
  Expected<std::optional<TarEntry>> next();
  // The current entry's data; 0 at its end.
  Expected<std::size_t> read(char* out, std::size_t size);

 private:
  Expected<void> skip_rest();
  Expected<std::string> read_meta(std::uint64_t size);
  ByteSource& in_;
  std::uint64_t left_ = 0;     // data bytes of the current entry not yet read
  std::uint64_t padding_ = 0;  // zero bytes behind them
  bool ended_ = false;
};

// The entry's data as a source of its own, for layers that read bytes.
class TarEntrySource : public ByteSource {
 public:
  explicit TarEntrySource(TarReader& reader) : reader_(reader) {}
  Expected<std::size_t> read(char* out, std::size_t size) override { return reader_.read(out, size); }

 private:
  TarReader& reader_;
};

}  // namespace korvanta
