/*
 * Finds RFC822.SIZE items by searching the response text, without parsing it, and totals them in a
 * sum that stops at the 64-bit maximum instead of wrapping.
 */
#include "mail/rfc822_size.hpp"

#include <string>

#include "common/ascii.hpp"

namespace korvanta {

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  std::uint64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
}

void add_size_sum(SizeSum& sum, const SizeSum& found) {
  sum.bytes = saturating_add(sum.bytes, found.bytes);
  sum.found += found.found;
}

SizeSum parse_rfc822_size(std::string_view response) {
  static constexpr std::string_view kItem = "RFC822.SIZE ";
  std::string upper = ascii_uppercase(response);
  SizeSum sum;
  for (std::size_t at = upper.find(kItem); at != std::string::npos; at = upper.find(kItem, at + 1)) {
    std::size_t i = at + kItem.size();
    std::uint64_t v = 0;
    bool any = false, overflow = false;
    for (; i < upper.size() && upper[i] >= '0' && upper[i] <= '9'; ++i) {
      std::uint64_t d = static_cast<std::uint64_t>(upper[i] - '0');
      // Checked before multiplying: at v = 1844674407370955161 a next digit 5 still fits and 6
      // does not. After an overflow v is meaningless, and the loop only passes over the remaining
      // digits.
      if (v > (UINT64_MAX - d) / 10) overflow = true;
      v = v * 10 + d;
      any = true;
    }
    // An item without digits or with too large a number adds to neither the bytes nor the count.
    if (!any || overflow) continue;
    add_size_sum(sum, SizeSum{v, 1});
  }
  return sum;
}

}  // namespace korvanta
