#include "testkit/sequence_set.hpp"

#include <algorithm>
#include <utility>

namespace korvanta::testkit {

namespace {

// Calls `range(from, to)` for each range of the set, from <= to, "*" standing for `highest`.
template <typename Range>
void each_range(const std::string& set, std::uint32_t highest, Range range) {
  for (std::size_t at = 0; at <= set.size();) {
    std::size_t comma = std::min(set.find(',', at), set.size());
    std::string part = set.substr(at, comma - at);
    std::size_t colon = part.find(':');
    auto value = [&](const std::string& v) { return v == "*" ? highest : static_cast<std::uint32_t>(std::stoul(v)); };
    std::uint32_t from = value(part.substr(0, colon));
    std::uint32_t to = colon == std::string::npos ? from : value(part.substr(colon + 1));
    if (from > to) std::swap(from, to);
    range(from, to);
    at = comma + 1;
  }
}

}  // namespace

bool in_sequence_set(const std::string& set, std::uint32_t n, std::uint32_t highest) {
  bool found = false;
  each_range(set, highest, [&](std::uint32_t from, std::uint32_t to) { found = found || (n >= from && n <= to); });
  return found;
}

std::vector<std::uint32_t> sequence_set_members(const std::string& set) {
  std::vector<std::uint32_t> members;
  each_range(set, 0, [&](std::uint32_t from, std::uint32_t to) {
    for (std::uint64_t n = from; n <= to; ++n) members.push_back(static_cast<std::uint32_t>(n));
  });
  return members;
}

}  // namespace korvanta::testkit
