#pragma once
// The layers of the archive writers and readers pass bytes through these two interfaces; each layer
// owns nothing below it but a reference.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/expected.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual Expected<void> write(std::string_view bytes) = 0;
};

// A read of 0 bytes means the end of the stream.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual Expected<std::size_t> read(char* out, std::size_t size) = 0;
};

// Reads until `size` bytes are in or the stream ends; answers how many came.
Expected<std::size_t> read_up_to(ByteSource& source, char* out, std::size_t size);
// Exactly `size` bytes; a stream that ends before fails with "failed to fill whole buffer".
Expected<void> read_exact(ByteSource& source, char* out, std::size_t size);

// The failure of a file operation, its text the system's description: a full disk or quota gets
// the kind DiskFull without a folder, which the writer of the file names (disk_full_failure).
Failure file_failure(int error_number);

// Collects everything written in memory.
class StringSink : public ByteSink {
 public:
  Expected<void> write(std::string_view bytes) override;
  std::string bytes;
};

// Reads a byte string held elsewhere.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string_view bytes) : bytes_(bytes) {}
  Expected<std::size_t> read(char* out, std::size_t size) override;

 private:
  std::string_view bytes_;
};

// Writes through an 8 KiB buffer to an open file descriptor (not owned); flush() empties it.
class BufferedFileSink : public ByteSink {
 public:
  explicit BufferedFileSink(int fd) : fd_(fd) { buffer_.reserve(kSize); }
  Expected<void> write(std::string_view bytes) override;
  Expected<void> flush();

 private:
  static constexpr std::size_t kSize = 8192;
  int fd_;
  std::string buffer_;
};

// The count of archive-file bytes read, shared by the reader and whoever shows its progress.
using ByteCounter = std::shared_ptr<std::atomic<std::uint64_t>>;
ByteCounter new_byte_counter();

// Reads an open file descriptor (its own, closed at the end) through an 8 KiB buffer, adding every
// byte read from the file to the counter when there is one. Large reads bypass the buffer.
class BufferedFileSource : public ByteSource {
 public:
  BufferedFileSource(OwnedFd fd, ByteCounter counter);
  Expected<std::size_t> read(char* out, std::size_t size) override;

 private:
  Expected<std::size_t> read_file(char* out, std::size_t size);
  static constexpr std::size_t kSize = 8192;
  OwnedFd fd_;
  ByteCounter counter_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace korvanta
