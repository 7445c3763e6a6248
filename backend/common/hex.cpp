/*
 * Splits each byte into two table lookups, so 0x2F gives '2' and then 'f'.
 */
#include "common/hex.hpp"

namespace korvanta {

std::string hex_lower(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

}  // namespace korvanta
