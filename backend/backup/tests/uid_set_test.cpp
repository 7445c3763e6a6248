// The UID set a run keeps per folder: every order of insertion gives the set std::set gives,
// around the bound at which UIDs out of order are merged in.
#include "backup/uid_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>

namespace korvanta::backup {
namespace {

std::vector<std::uint32_t> ascending(std::size_t n) {
  std::vector<std::uint32_t> uids(n);
  std::iota(uids.begin(), uids.end(), 1);
  return uids;
}

TEST(UidSet, HoldsWhatStdSetHoldsInEveryOrderOfInsertion) {
  constexpr std::size_t bound = UidSet::kMergeAt;
  auto descending = [](std::size_t n) {
    auto uids = ascending(n);
    std::reverse(uids.begin(), uids.end());
    return uids;
  };
  auto shuffled = [](std::size_t n) {
    auto uids = ascending(n);
    std::shuffle(uids.begin(), uids.end(), std::mt19937(7));
    return uids;
  };
  auto twice = [](std::vector<std::uint32_t> uids) {
    std::vector<std::uint32_t> both = uids;
    both.insert(both.end(), uids.begin(), uids.end());
    return both;
  };
  struct Case {
    std::string name;
    std::vector<std::uint32_t> uids;
  } cases[] = {
      {"none", {}},
      {"ascending with gaps", {2, 5, 9, 4000000000u}},
      {"descending, one below the bound", descending(bound)},
      {"descending, at the bound", descending(bound + 1)},
      {"descending, one past the bound", descending(bound + 2)},
      {"descending, ten times the bound", descending(10 * bound)},
      {"shuffled, ten times the bound", shuffled(10 * bound)},
      {"shuffled, each twice", twice(shuffled(3 * bound))},
      {"ascending, then each again", twice(ascending(2 * bound))},
  };
  for (const Case& c : cases) {
    UidSet set;
    std::set<std::uint32_t> expected;
    for (std::uint32_t uid : c.uids) {
      set.insert(uid);
      expected.insert(uid);
    }
    EXPECT_EQ(set.empty(), expected.empty()) << c.name;
    std::size_t wrong = 0;
    for (std::uint32_t uid = 0; uid <= 10 * bound + 2; ++uid) wrong += set.contains(uid) != expected.contains(uid);
    for (std::uint32_t uid : {4000000000u, 4000000001u, 0xffffffffu})
      wrong += set.contains(uid) != expected.contains(uid);
    EXPECT_EQ(wrong, 0u) << c.name;
  }
}

}  // namespace
}  // namespace korvanta::backup
