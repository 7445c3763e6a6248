/*
 * Encrypts and decrypts the payload as a sequence of chunks, each sealed under a nonce made of its
 * position and a flag for the last one, so that reordered, dropped or cut-off chunks fail. The
 * writer holds back up to one full chunk, because only finish() can know that nothing follows;
 * without that call the payload has no last chunk. The reader looks one byte ahead to learn the
 * same thing, and hands out a chunk's plaintext only after it authenticated. Both count chunks
 * from zero, which keeps their nonces in step.
 */
#include "archives/formats/age_stream.hpp"

#include <cstring>

namespace korvanta {
namespace {

constexpr std::size_t kSealedChunk = kAgeChunk + ChaChaPoly::kTag;

std::array<unsigned char, 12> chunk_nonce(std::uint64_t counter, bool last) {
  std::array<unsigned char, 12> nonce{};
  // Stores the counter with its highest byte first in bytes 3 to 10, leaving bytes 0 to 2 zero.
  // Counter 258 puts 1 in byte 9 and 2 in byte 10.
  for (int i = 0; i < 8; ++i) nonce[10 - i] = static_cast<unsigned char>(counter >> (8 * i));
  nonce[11] = last ? 1 : 0;
  return nonce;
}

Failure damaged(const char* what) { return Failure(FailureKind::ArchiveDamaged, what); }

}  // namespace

Key32 age_payload_key(std::string_view file_key, std::string_view nonce) {
  return hkdf_sha256(file_key, nonce, "payload");
}

AgeStreamWriter::AgeStreamWriter(ByteSink& out, const Key32& payload_key)
    : out_(out), cipher_(payload_key), sealed_(kSealedChunk, '\0') {
  plain_.reserve(kAgeChunk);
}

Expected<void> AgeStreamWriter::seal(std::string_view plain, Chunk chunk) {
  // The counter advances even if the write below fails, so no nonce is used twice under this key.
  auto nonce = chunk_nonce(counter_++, chunk == Chunk::Last);
  cipher_.seal(nonce.data(), plain, sealed_.data());
  return out_.write(std::string_view(sealed_.data(), plain.size() + ChaChaPoly::kTag));
}

Expected<void> AgeStreamWriter::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // A full chunk is sealed only when more follows: the last chunk may be full, never empty.
    if (plain_.size() == kAgeChunk) {
      Expected<void> sealed = seal(plain_, Chunk::More);
      plain_.clear();
      if (!sealed) return sealed;
    }
    // Whole chunks with more behind them are sealed straight from the caller's bytes.
    while (plain_.empty() && bytes.size() > kAgeChunk) {
      if (Expected<void> sealed = seal(bytes.substr(0, kAgeChunk), Chunk::More); !sealed) return sealed;
      bytes.remove_prefix(kAgeChunk);
    }
    // Writing 150000 bytes to a new writer seals two chunks of 65536 above and keeps 18928 here.
    // Exactly 65536 bytes would all stay in the buffer, as they may be the last chunk.
    std::size_t n = std::min(bytes.size(), kAgeChunk - plain_.size());
    plain_.append(bytes.substr(0, n));
    bytes.remove_prefix(n);
  }
  return {};
}

Expected<void> AgeStreamWriter::finish() {
  // With nothing written this seals an empty chunk, just a tag, which the reader accepts only as
  // the first chunk.
  Expected<void> sealed = seal(plain_, Chunk::Last);
  plain_.clear();
  return sealed;
}

AgeStreamReader::AgeStreamReader(ByteSource& in, const Key32& payload_key)
    : in_(in), cipher_(payload_key), sealed_(kSealedChunk + 1, '\0') {
  plain_.reserve(kAgeChunk);
}

Expected<void> AgeStreamReader::next_chunk() {
  // Asks for one byte more than a sealed chunk; getting it proves that data follow.
  Expected<std::size_t> n = read_up_to(in_, sealed_.data() + held_, sealed_.size() - held_);
  if (!n) return n.failure();
  const std::size_t have = held_ + *n;
  const bool more = have == sealed_.size();
  const std::size_t size = more ? kSealedChunk : have;
  if (size < ChaChaPoly::kTag)
    return damaged(size > 0 ? "the payload ends inside a chunk" : counter_ == 0 ? "the payload has no chunk" : "the payload ends before its last chunk");
  plain_.resize(size - ChaChaPoly::kTag);
  plain_pos_ = 0;
  std::string_view sealed(sealed_.data(), size);
  // A full chunk may be the last one or not, whatever follows it: the other flag is tried too, and a
  // chunk that authenticates is released before the fault of its place is reported.
  bool last = !more;
  bool opened = cipher_.open(chunk_nonce(counter_, last).data(), sealed, plain_.data());
  // Only a full chunk is worth a second try, since a shorter one can be nothing but the last.
  if (!opened && size == kSealedChunk) {
    last = !last;
    opened = cipher_.open(chunk_nonce(counter_, last).data(), sealed, plain_.data());
  }
  if (!opened) {
    plain_.clear();
    return damaged("a chunk of the payload failed its authentication");
  }
  if (last && plain_.empty() && counter_ > 0) {
    plain_.clear();
    return damaged("the last chunk of the payload is empty");
  }
  ++counter_;
  if (more) {
    // The look-ahead byte is the first byte of the next chunk, so it moves to the front and the
    // next read continues behind it.
    sealed_[0] = sealed_[kSealedChunk];
    held_ = 1;
  } else {
    held_ = 0;
  }
  if (last) ended_ = true;
  // Kept for later instead of returned, so that read() first hands out the plaintext of this
  // chunk.
  if (last && more) pending_ = damaged("data follow the last chunk of the payload");
  if (!last && !more) pending_ = damaged("the payload ends before its last chunk");
  return {};
}

Expected<std::size_t> AgeStreamReader::read(char* out, std::size_t size) {
  // Loops because a chunk can be empty. A stored fault is checked before ended_, as both are set
  // when data follow the last chunk, and it stays set, so further reads fail the same way.
  while (plain_pos_ == plain_.size()) {
    if (pending_) return *pending_;
    if (ended_) return std::size_t{0};
    if (Expected<void> chunk = next_chunk(); !chunk) {
      pending_ = chunk.failure();
      return *pending_;
    }
  }
  std::size_t n = std::min(size, plain_.size() - plain_pos_);
  std::memcpy(out, plain_.data() + plain_pos_, n);
  plain_pos_ += n;
  return n;
}

}  // namespace korvanta
