#pragma once
// Unsigned numbers in little-endian byte order, as the file formats of the program store them.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvanta {

// Appends the `bytes` lowest bytes of `value`, the lowest first.
inline void append_little_endian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The number the bytes store, the lowest first (at most 8 of them count).
inline std::uint64_t read_little_endian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace korvanta
