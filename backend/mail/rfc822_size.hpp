#pragma once
// The message sizes that FETCH responses announce ("RFC822.SIZE n"), summed.
#include <cstdint>
#include <string_view>

namespace korvanta {

struct SizeSum {
  std::uint64_t bytes = 0;
  std::uint32_t found = 0;
};

// Every "RFC822.SIZE n" of a FETCH response, in any letter case; the sum of the sizes stops at
// the largest 64-bit value instead of wrapping.
SizeSum parse_rfc822_size(std::string_view response);

// Adds what `found` holds to `sum`, its bytes stopping at the largest 64-bit value.
void add_size_sum(SizeSum& sum, const SizeSum& found);

// Sizes a server announces may add up beyond 64 bits; the sum stops at the largest value.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b);

}  // namespace korvanta
