/*
 * Compresses and decompresses gzip data through 64 KiB buffers, so neither direction holds a whole
 * stream. GzipWriter passes what deflate produces on to its sink while write runs; finish has to
 * come last, because the destructor only frees zlib's state and writes no trailer. GunzipReader
 * pulls from its source when zlib has no input left, and reports 0 once the member has ended.
 */
#include "archives/formats/gzip_stream.hpp"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace korvanta {
namespace {

constexpr std::size_t kBuffer = 64 * 1024;
// 15 is the largest window, 32 KiB; adding 16 makes zlib use the gzip wrapper instead of its own.
constexpr int kGzipWindow = 15 + 16;

std::string zlib_text(const z_stream& z, const char* what) {
  return std::string(what) + (z.msg ? std::string(": ") + z.msg : std::string());
}

}  // namespace

struct GzipWriter::State {
  z_stream z{};
  gz_header header{};
  std::vector<unsigned char> out = std::vector<unsigned char>(kBuffer);
};

GzipWriter::GzipWriter(ByteSink& out) : out_(out), state_(std::make_unique<State>()) {
  if (deflateInit2(&state_->z, 1, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflate set-up failed");
  state_->header.time = 0;
  state_->header.os = 255;
  // zlib keeps the header's address and reads it when output starts, so the header lives in State,
  // as long as the stream.
  deflateSetHeader(&state_->z, &state_->header);
}

GzipWriter::~GzipWriter() { deflateEnd(&state_->z); }

Expected<void> GzipWriter::deflate_into_out(int flush) {
  z_stream& z = state_->z;
  while (true) {
    z.next_out = state_->out.data();
    z.avail_out = static_cast<uInt>(state_->out.size());
    int rc = deflate(&z, flush);
    if (rc == Z_STREAM_ERROR) return Failure(FailureKind::Other, zlib_text(z, "deflate failed"));
    std::size_t produced = state_->out.size() - z.avail_out;
    if (produced > 0)
      if (Expected<void> w = out_.write({reinterpret_cast<char*>(state_->out.data()), produced}); !w) return w;
    // A full output buffer may mean that more is pending, so without Z_FINISH the loop ends only
    // when the input is used up and room was left over.
    if (flush == Z_FINISH ? rc == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) return {};
  }
}

Expected<void> GzipWriter::write(std::string_view bytes) {
  z_stream& z = state_->z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  return deflate_into_out(Z_NO_FLUSH);
}

Expected<void> GzipWriter::finish() {
  state_->z.avail_in = 0;
  return deflate_into_out(Z_FINISH);
}

struct GunzipReader::State {
  z_stream z{};
  std::vector<char> in = std::vector<char>(kBuffer);
  bool ended = false;
  bool input_ended = false;
};

GunzipReader::GunzipReader(ByteSource& in) : in_(in), state_(std::make_unique<State>()) {
  if (inflateInit2(&state_->z, kGzipWindow) != Z_OK) throw std::runtime_error("inflate set-up failed");
}

GunzipReader::~GunzipReader() { inflateEnd(&state_->z); }

Expected<std::size_t> GunzipReader::read(char* out, std::size_t size) {
  State& s = *state_;
  z_stream& z = s.z;
  if (s.ended || size == 0) return std::size_t{0};
  z.next_out = reinterpret_cast<Bytef*>(out);
  z.avail_out = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
  // Inflate can consume input, such as the gzip header, without giving a byte. Looping until
  // avail_out drops means that a nonzero request gets 0 only at the end of the member.
  while (z.avail_out == static_cast<uInt>(std::min<std::size_t>(size, 1u << 30))) {
    if (z.avail_in == 0) {
      if (s.input_ended) return Failure(FailureKind::ArchiveDamaged, "the compressed stream ends early");
      Expected<std::size_t> n = in_.read(s.in.data(), s.in.size());
      if (!n) return n.failure();
      if (*n == 0) s.input_ended = true;
      z.next_in = reinterpret_cast<Bytef*>(s.in.data());
      z.avail_in = static_cast<uInt>(*n);
      if (*n == 0) continue;
    }
    int rc = inflate(&z, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) {
      s.ended = true;
      break;
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) return Failure(FailureKind::ArchiveDamaged, zlib_text(z, "the compressed stream is damaged"));
  }
  return static_cast<std::size_t>(std::min<std::size_t>(size, 1u << 30) - z.avail_out);
}

}  // namespace korvanta
