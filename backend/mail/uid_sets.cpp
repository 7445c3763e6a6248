#include "mail/uid_sets.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace korvanta {
namespace {

// The index of the last UID of the run of consecutive UIDs that starts at `first`, a UID given
// again taken into the run.
std::size_t run_end(std::span<const std::uint32_t> uids, std::size_t first) {
  std::size_t last = first;
  while (last + 1 < uids.size() &&
         (uids[last + 1] == uids[last] || (uids[last] != UINT32_MAX && uids[last + 1] == uids[last] + 1)))
    ++last;
  return last;
}

// `n`, moved past the UIDs after the first n that repeat the n-th: a group ends after all of a UID.
std::size_t past_repeats(std::span<const std::uint32_t> uids, std::size_t n) {
  while (n > 0 && n < uids.size() && uids[n] == uids[n - 1]) ++n;
  return n;
}

std::size_t digits(std::uint32_t n) {
  std::size_t count = 1;
  while (n >= 10) n /= 10, ++count;
  return count;
}

}  // namespace

std::string uid_set_string(std::span<const std::uint32_t> uids) {
  std::string out;
  for (std::size_t i = 0; i < uids.size();) {
    std::size_t j = run_end(uids, i);
    if (!out.empty()) out += ',';
    out += uids[j] > uids[i] ? fmt::format("{}:{}", uids[i], uids[j]) : fmt::format("{}", uids[i]);
    i = j + 1;
  }
  return out;
}

std::size_t uids_in_one_line(std::span<const std::uint32_t> uids, std::size_t around, std::size_t line) {
  const std::size_t room = line > around + kCommandFrameOctets ? line - around - kCommandFrameOctets : 0;
  std::size_t used = 0, taken = 0;
  while (taken < uids.size()) {
    std::size_t head = (used > 0 ? 1 : 0) + digits(uids[taken]);
    if (used + head > room) break;
    std::size_t last = run_end(uids, taken);
    // A run goes whole where it fits; else as far as its last UID's digits fit, and the set ends.
    // Its first UID given again costs nothing.
    std::size_t end = taken;
    while (end < last && (uids[end + 1] == uids[taken] || used + head + 1 + digits(uids[end + 1]) <= room)) ++end;
    used += head + (uids[end] > uids[taken] ? 1 + digits(uids[end]) : 0);
    taken = end + 1;
    if (end < last) break;
  }
  return past_repeats(uids, std::max<std::size_t>(taken, std::min<std::size_t>(uids.size(), 1)));
}

std::vector<std::span<const std::uint32_t>> uid_groups(std::span<const std::uint32_t> uids, std::size_t around,
                                                       std::size_t most, std::size_t line) {
  std::vector<std::span<const std::uint32_t>> groups;
  while (!uids.empty()) {
    std::size_t n =
        past_repeats(uids, uids_in_one_line(uids.first(std::min(uids.size(), std::max<std::size_t>(most, 1))), around, line));
    groups.push_back(uids.first(n));
    uids = uids.subspan(n);
  }
  return groups;
}

}  // namespace korvanta
