#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvanta {

// Lower-case hexadecimal SHA-256 of the bytes.
std::string sha256_hex(std::string_view bytes);
std::string sha256_hex(std::span<const std::uint8_t> bytes);

// Incremental form for data that arrives in pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void update(std::string_view bytes);
  std::string hex_digest();  // finishes the hash; the object is spent afterwards

 private:
  void* ctx_;
};

}  // namespace korvanta
