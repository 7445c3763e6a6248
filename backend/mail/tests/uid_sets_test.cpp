#include "mail/uid_sets.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace korvanta {
namespace {

std::vector<std::uint32_t> odd_from(std::uint32_t first, std::size_t count) {
  std::vector<std::uint32_t> uids(count);
  for (std::size_t i = 0; i < count; ++i) uids[i] = first + 2 * static_cast<std::uint32_t>(i);
  return uids;
}

std::vector<std::uint32_t> run_from(std::uint32_t first, std::size_t count) {
  std::vector<std::uint32_t> uids(count);
  std::iota(uids.begin(), uids.end(), first);
  return uids;
}

// The longest line a set makes: the longest tag, its blank, the text around the set, the set, CRLF.
std::size_t line_of(std::span<const std::uint32_t> uids, std::size_t around) {
  return 21 + 1 + around + uid_set_string(uids).size() + 2;
}

// Groups cover the UIDs in order; each fits the line (or is one UID alone); none could take the
// next UID and still fit.
void expect_exact_groups(const std::vector<std::uint32_t>& uids, std::size_t around, std::size_t most,
                         std::size_t line) {
  std::size_t at = 0;
  for (std::span<const std::uint32_t> group : uid_groups(uids, around, most, line)) {
    ASSERT_EQ(group.data(), uids.data() + at);
    ASSERT_FALSE(group.empty());
    ASSERT_LE(group.size(), std::max<std::size_t>(most, 1));
    if (group.size() > 1) {
      ASSERT_LE(line_of(group, around), line) << uid_set_string(group);
    }
    at += group.size();
    if (at < uids.size() && group.size() < most) {
      ASSERT_GT(line_of(std::span(uids).subspan(at - group.size(), group.size() + 1), around), line);
    }
  }
  EXPECT_EQ(at, uids.size());
}

// 1,000 UIDs of five digits apart from each other make a set of 5,999 octets; the text around it
// leaves the set one octet less than it needs, exactly what it needs, one more, or a tenth of
// ten times as many UIDs.
TEST(UidSets, ACommandLineStaysWithinTheBound) {
  const std::vector<std::uint32_t> thousand = odd_from(10001, 1000);
  const std::size_t set = uid_set_string(thousand).size();
  ASSERT_EQ(set, 5999u);
  const std::size_t fits = kCommandLineOctets - kCommandFrameOctets - set;  // the set fills the line
  struct Case {
    const char* name;
    std::vector<std::uint32_t> uids;
    std::size_t around;
    std::size_t groups;
  } cases[] = {
      {"room one octet more than the set", thousand, fits - 1, 1},
      {"room exactly the set", thousand, fits, 1},
      {"room one octet less than the set", thousand, fits + 1, 2},
      {"ten times the room", odd_from(10001, 10000), fits, 10},
      {"a UID longer than the room goes alone", odd_from(10001, 30), kCommandLineOctets - kCommandFrameOctets - 4, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(uid_groups(c.uids, c.around, SIZE_MAX).size(), c.groups);
    expect_exact_groups(c.uids, c.around, SIZE_MAX, kCommandLineOctets);
  }
  // The line of exactly the bound, for the longest tag.
  EXPECT_EQ(line_of(thousand, fits), kCommandLineOctets);
}

TEST(UidSets, GroupsAreExactForRunsDigitsAndCounts) {
  std::vector<std::uint32_t> mixed = odd_from(1, 60000);  // one to six digits
  std::vector<std::uint32_t> runs;
  for (std::uint32_t start = 1; start < 4'000'000'000u; start += 99'999'989u)
    for (std::uint32_t k = 0; k < 3 + start % 7; ++k) runs.push_back(start + k);
  runs.push_back(UINT32_MAX);
  for (std::size_t line : {30u, 31u, 40u, 100u, 8191u, 8192u, 8193u, 81920u})
    for (std::size_t most : {std::size_t{1}, std::size_t{500}, SIZE_MAX}) {
      SCOPED_TRACE(testing::Message() << "line " << line << " most " << most);
      expect_exact_groups(mixed, 20, most, line);
      expect_exact_groups(runs, 20, most, line);
      expect_exact_groups(run_from(9990, 30), 20, most, line);  // a run whose end gets longer
    }
  EXPECT_TRUE(uid_groups({}, 20, 500).empty());
  // A run too long for the line is cut where its last UID's digits still fit.
  const std::vector<std::uint32_t> run = run_from(9990, 30);
  auto cut = uid_groups(run, 0, SIZE_MAX, kCommandFrameOctets + 9);
  ASSERT_EQ(cut.size(), 21u);  // then each five-digit UID alone: a range of two needs 11 octets
  EXPECT_EQ(uid_set_string(cut[0]), "9990:9999");
  EXPECT_EQ(uid_set_string(cut[1]), "10000");
}

}  // namespace
}  // namespace korvanta
