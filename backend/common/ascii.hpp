#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// The text with the ASCII letters a to z raised to A to Z; every other byte is copied unchanged.
std::string ascii_uppercase(std::string_view text);
// The text with the ASCII letters A to Z lowered to a to z; every other byte is copied unchanged.
std::string ascii_lowercase(std::string_view text);
// Equal length and equal bytes once A to Z are read as a to z.
bool ascii_eq_ignore_case(std::string_view a, std::string_view b);
// The value of a run of ASCII digits (at least one, nothing else) that fits in 64 bits.
std::optional<std::uint64_t> parse_decimal_u64(std::string_view digits);

}  // namespace korvanta
