#pragma once
// The age payload: STREAM over ChaCha20-Poly1305 in chunks of 64 KiB, each released only once its
// tag has been checked.
#include <optional>
#include <string>

#include "archives/formats/age_crypto.hpp"
#include "archives/formats/byte_stream.hpp"

namespace korvanta {

inline constexpr std::size_t kAgeChunk = 64 * 1024;

// The payload key of a file key and the payload nonce.
Key32 age_payload_key(std::string_view file_key, std::string_view nonce);

// Encrypts what is written into chunks to the sink below; finish() seals the last chunk.
class AgeStreamWriter : public ByteSink {
 public:
  AgeStreamWriter(ByteSink& out, const Key32& payload_key);
  Expected<void> write(std::string_view bytes) override;
  Expected<void> finish();

 private:
  enum class Chunk { More, Last };  // whether chunks follow the one sealed
  Expected<void> seal(std::string_view plain, Chunk chunk);
  ByteSink& out_;
  ChaChaPoly cipher_;
  std::string plain_;
  std::string sealed_;
  std::uint64_t counter_ = 0;
};

// Decrypts the chunks read from the source below.
class AgeStreamReader : public ByteSource {
 public:
  AgeStreamReader(ByteSource& in, const Key32& payload_key);
  Expected<std::size_t> read(char* out, std::size_t size) override;

 private:
  Expected<void> next_chunk();
  ByteSource& in_;
  ChaChaPoly cipher_;
  std::string sealed_;  // one sealed chunk and one byte to look ahead
  std::size_t held_ = 0;  // bytes of sealed_ read but not yet used (the look-ahead byte)
  std::string plain_;
  std::size_t plain_pos_ = 0;
  std::uint64_t counter_ = 0;
  bool ended_ = false;
  std::optional<Failure> pending_;  // a fault found behind plaintext that was still released
};

}  // namespace korvanta
