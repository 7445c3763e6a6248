// The UID set at both widths: every order of insertion gives the set std::set gives, around the
// bound at which UIDs out of order are merged in; a file's UID never wraps into a wire set.
#include "mail/uid_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>

namespace korvanta {
namespace {

// A wire set is not asked for, nor given, a file's UID, which would wrap.
template <class Set, class Uid>
concept Asks = requires(const Set& s, Uid uid) { s.contains(uid); };
template <class Set, class Uid>
concept Takes = requires(Set& s, Uid uid) { s.insert(uid); };
static_assert(!Asks<WireUidSet, FileUid> && !Takes<WireUidSet, FileUid>);
static_assert(Asks<FileUidSet, WireUid> && Takes<FileUidSet, WireUid> && Asks<WireUidSet, WireUid>);

template <class Uid>
std::vector<Uid> ascending(std::size_t n, Uid first = 1) {
  std::vector<Uid> uids(n);
  std::iota(uids.begin(), uids.end(), first);
  return uids;
}

template <class Uid>
struct Case {
  std::string name;
  std::vector<Uid> uids;
};

// The orders of insertion that take each path of the set, and edge values of the width.
template <class Uid>
std::vector<Case<Uid>> cases() {
  constexpr std::size_t bound = UidSet<Uid>::kMergeAt;
  constexpr Uid top = std::numeric_limits<Uid>::max();
  auto descending = [](std::size_t n) {
    auto uids = ascending<Uid>(n);
    std::reverse(uids.begin(), uids.end());
    return uids;
  };
  auto shuffled = [](std::vector<Uid> uids) {
    std::shuffle(uids.begin(), uids.end(), std::mt19937(7));
    return uids;
  };
  auto twice = [](std::vector<Uid> uids) {
    std::vector<Uid> both = uids;
    both.insert(both.end(), uids.begin(), uids.end());
    return both;
  };
  return {
      {"none", {}},
      {"ascending with gaps", {2, 5, 9, 4000000000u}},
      {"the top of the width, then below it", {top, top - 1, 1, 4000000001u}},
      {"descending, one below the bound", descending(bound)},
      {"descending, at the bound", descending(bound + 1)},
      {"descending, one past the bound", descending(bound + 2)},
      {"descending, ten times the bound", descending(10 * bound)},
      {"shuffled, ten times the bound", shuffled(ascending<Uid>(10 * bound))},
      {"shuffled near the top, twice", twice(shuffled(ascending<Uid>(3 * bound, top - 3 * bound + 1)))},
      {"ascending, then each again", twice(ascending<Uid>(2 * bound))},
  };
}

// The set holds exactly what std::set holds, asked for each UID of the cases and their neighbours,
// and gives it ascending.
template <class Uid>
void expect_same(const UidSet<Uid>& set, const std::set<Uid>& expected, const std::string& name) {
  EXPECT_EQ(set.empty(), expected.empty()) << name;
  EXPECT_EQ(set.size(), expected.size()) << name;
  std::vector<Uid> given;
  set.for_each([&](Uid uid) { given.push_back(uid); });
  EXPECT_TRUE(std::equal(given.begin(), given.end(), expected.begin(), expected.end())) << name;
  std::size_t wrong = 0;
  for (std::uint64_t uid = 0; uid <= 10 * UidSet<Uid>::kMergeAt + 2; ++uid)
    wrong += set.contains(static_cast<Uid>(uid)) != expected.contains(static_cast<Uid>(uid));
  for (Uid uid : {Uid{4000000000u}, Uid{4000000001u}, Uid{UINT32_MAX}, std::numeric_limits<Uid>::max()})
    wrong += set.contains(uid) != expected.contains(uid);
  EXPECT_EQ(wrong, 0u) << name;
}

template <class Uid>
class UidSetAtWidth : public testing::Test {};
using Widths = testing::Types<WireUid, FileUid>;
TYPED_TEST_SUITE(UidSetAtWidth, Widths);

TYPED_TEST(UidSetAtWidth, HoldsWhatStdSetHoldsInEveryOrderOfInsertion) {
  for (const auto& c : cases<TypeParam>()) {
    UidSet<TypeParam> set;
    for (TypeParam uid : c.uids) set.insert(uid);
    expect_same(set, std::set<TypeParam>(c.uids.begin(), c.uids.end()), c.name);
  }
}

TYPED_TEST(UidSetAtWidth, MadeFromAListHoldsWhatStdSetHolds) {
  for (const auto& c : cases<TypeParam>()) {
    UidSet<TypeParam> set(c.uids);
    expect_same(set, std::set<TypeParam>(c.uids.begin(), c.uids.end()), c.name);
  }
}

}  // namespace
}  // namespace korvanta
