#pragma once
// IMAP sequence sets as a test's fake server or its checks read them from the commands the
// program and the copy tool send: "1:5,7,9:*", a range in either order.
#include <cstdint>
#include <string>
#include <vector>

namespace korvanta::testkit {

// Whether `n` lies in the set, "*" standing for `highest`.
bool in_sequence_set(const std::string& set, std::uint32_t n, std::uint32_t highest);

// The numbers of a set without "*" ("11:13,15"), each range in ascending order.
std::vector<std::uint32_t> sequence_set_members(const std::string& set);

}  // namespace korvanta::testkit
