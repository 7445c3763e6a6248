#pragma once
// One gzip member through zlib: a writer at level 1 with MTIME 0 and OS 255, and a reader that
// stops at the end of the first member after checking its CRC-32 and length.
#include <memory>
#include <string>

#include "archives/formats/byte_stream.hpp"

namespace korvanta {

class GzipWriter : public ByteSink {
 public:
  explicit GzipWriter(ByteSink& out);
  ~GzipWriter() override;
  GzipWriter(const GzipWriter&) = delete;
  GzipWriter& operator=(const GzipWriter&) = delete;
  Expected<void> write(std::string_view bytes) override;
  // Flushes the deflate stream and writes CRC-32 and ISIZE.
  Expected<void> finish();

 private:
  Expected<void> deflate_into_out(int flush);
  ByteSink& out_;
  struct State;
  std::unique_ptr<State> state_;
};

class GunzipReader : public ByteSource {
 public:
  explicit GunzipReader(ByteSource& in);
  ~GunzipReader() override;
  GunzipReader(const GunzipReader&) = delete;
  GunzipReader& operator=(const GunzipReader&) = delete;
  Expected<std::size_t> read(char* out, std::size_t size) override;

 private:
  ByteSource& in_;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace korvanta
