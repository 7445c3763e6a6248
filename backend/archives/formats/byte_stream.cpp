/*
 * Provides the ends of the byte pipeline, strings in memory and file descriptors, along with
 * helpers that turn short reads into full ones. The file classes gather small transfers in a
 * buffer and let large ones pass it by, taking care that the order of bytes is kept.
 * BufferedFileSink has no destructor that writes, so its owner must call flush() for the last
 * bytes to reach the file.
 */
#include "archives/formats/byte_stream.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/disk_space.hpp"
#include "common/file_io.hpp"

namespace korvanta {

Expected<std::size_t> read_up_to(ByteSource& source, char* out, std::size_t size) {
  std::size_t done = 0;
  // A source may return fewer bytes than asked before its end, so only a read of 0 stops the loop
  // early.
  while (done < size) {
    Expected<std::size_t> n = source.read(out + done, size - done);
    if (!n) return n.failure();
    if (*n == 0) break;
    done += *n;
  }
  return done;
}

Expected<void> read_exact(ByteSource& source, char* out, std::size_t size) {
  Expected<std::size_t> n = read_up_to(source, out, size);
  if (!n) return n.failure();
  if (*n < size) return Failure(FailureKind::Other, "failed to fill whole buffer");
  return {};
}

Failure file_failure(int error_number) {
  std::error_code error(error_number, std::generic_category());
  return {is_disk_full(error) ? FailureKind::DiskFull : FailureKind::Other, error.message()};
}

Expected<void> StringSink::write(std::string_view more) {
  bytes.append(more);
  return {};
}

Expected<std::size_t> StringSource::read(char* out, std::size_t size) {
  std::size_t n = std::min(size, bytes_.size());
  std::memcpy(out, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

Expected<void> BufferedFileSink::write(std::string_view bytes) {
  // Flushing first keeps earlier bytes ahead of these. With 8000 bytes held, 500 more exceed 8192,
  // so the 8000 are written and the 500 buffered.
  if (buffer_.size() + bytes.size() > kSize) {
    if (Expected<void> flushed = flush(); !flushed) return flushed;
    if (bytes.size() >= kSize) {
      if (std::error_code ec = write_all(fd_, bytes)) return file_failure(ec.value());
      return {};
    }
  }
  buffer_.append(bytes);
  return {};
}

Expected<void> BufferedFileSink::flush() {
  std::error_code ec = write_all(fd_, buffer_);
  // Emptied even when the write failed, so a later flush does not send the same bytes again.
  buffer_.clear();
  if (ec) return file_failure(ec.value());
  return {};
}

ByteCounter new_byte_counter() { return std::make_shared<std::atomic<std::uint64_t>>(0); }

BufferedFileSource::BufferedFileSource(OwnedFd fd, ByteCounter counter)
    : fd_(std::move(fd)), counter_(std::move(counter)), buffer_(kSize) {}

Expected<std::size_t> BufferedFileSource::read_file(char* out, std::size_t size) {
  while (true) {
    ssize_t n = ::read(fd_.get(), out, size);
    // A signal interrupted the call before anything was read, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return file_failure(errno);
    if (counter_) counter_->fetch_add(static_cast<std::uint64_t>(n));
    return static_cast<std::size_t>(n);
  }
}

Expected<std::size_t> BufferedFileSource::read(char* out, std::size_t size) {
  if (begin_ == end_) {
    // Going round the buffer is correct only while it is empty; otherwise bytes still held would
    // be overtaken.
    if (size >= kSize) return read_file(out, size);
    Expected<std::size_t> n = read_file(buffer_.data(), kSize);
    if (!n) return n;
    // The positions change only after a successful read. At the end of the file both become 0, so
    // this call returns 0 and the next one asks the file again.
    begin_ = 0;
    end_ = *n;
  }
  std::size_t n = std::min(size, end_ - begin_);
  std::memcpy(out, buffer_.data() + begin_, n);
  begin_ += n;
  return n;
}

}  // namespace korvanta
