#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvanta {

// Lower-case hexadecimal SHA-256 of the bytes.
std::string sha256_hex(std::string_view bytes);
std::string sha256_hex(std::span<const std::uint8_t> bytes);
// The 32 bytes of the SHA-256 of the bytes.
std::array<std::uint8_t, 32> sha256_digest(std::string_view bytes);

// Incremental form for data that arrives in pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void update(std::string_view bytes);
  std::string hex_digest();  // finishes the hash; the object is spent afterwards
  std::array<std::uint8_t, 32> digest();  // the same as bytes

 private:
  void* ctx_;
};

}  // namespace korvanta
