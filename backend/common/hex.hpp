#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace korvanta {

// Two lower-case hexadecimal digits per byte, high half first.
std::string hex_lower(std::span<const std::uint8_t> bytes);

}  // namespace korvanta
