#include "mail/message_identity.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/hex.hpp"
#include "common/sha256.hpp"
#include "mail/envelopes.hpp"
#include "mail/search_criteria.hpp"
#include "mail/uid_sets.hpp"

namespace korvanta {
namespace {

// The field with \t, \r, \n, \\ and \xHH read as the bytes they stand for.
std::string unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    char c = field[++i];
    if (c == 't') out += '\t';
    else if (c == 'r') out += '\r';
    else if (c == 'n') out += '\n';
    else if (c == 'x' && i + 2 < field.size() && hex_digit_value(field[i + 1]) >= 0 && hex_digit_value(field[i + 2]) >= 0)
      out += static_cast<char>(hex_digit_value(field[i + 1]) * 16 + hex_digit_value(field[i + 2])), i += 2;
    else out += c;
  }
  return out;
}

// The rows of a table of tests/fixtures that the copy tool's test reads too, each with its
// `columns` fields.
std::vector<std::vector<std::string>> table_rows(const std::string& name, std::size_t columns) {
  std::ifstream in(std::string(KORVANTA_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    for (std::size_t start = 0;;) {
      std::size_t tab = line.find('\t', start);
      f.push_back(unescaped(std::string_view(line).substr(start, tab - start)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (f.size() != columns) ADD_FAILURE() << name << ": not " << columns << " columns: " << line;
    else rows.push_back(std::move(f));
  }
  return rows;
}

struct Case {
  std::string name, date, from, address, subject, expected;
};

std::vector<Case> identity_cases() {
  std::vector<Case> cases;
  for (auto& f : table_rows("message-identity/cases.tsv", 8))
    cases.push_back({f[0], f[1], f[2], f[3], f[4], f[5] + "\n" + f[6] + "\n" + f[7]});
  return cases;
}

std::optional<std::string> given(const std::string& field) {
  return field.empty() ? std::nullopt : std::optional<std::string>(field);
}

std::optional<std::uint32_t> given_number(const std::string& field) {
  return field.empty() ? std::nullopt : std::optional<std::uint32_t>(static_cast<std::uint32_t>(std::stoul(field)));
}

std::string literal(const std::string& bytes) { return "{" + std::to_string(bytes.size()) + "}\r\n" + bytes; }

// The message as a server's FETCH answer gives its ENVELOPE: date, subject and the first sender.
FetchedMessage fetched_envelope(const Case& c) {
  std::string from = "NIL";
  if (std::size_t at = c.address.rfind('@'); at != std::string::npos)
    from = "((NIL NIL " + literal(c.address.substr(0, at)) + " " + literal(c.address.substr(at + 1)) + "))";
  std::string raw = "* 1 FETCH (UID 7 ENVELOPE (" + literal(c.date) + " " + literal(c.subject) + " " + from +
                    " NIL NIL NIL NIL NIL NIL NIL))\r\n";
  std::vector<FetchedMessage> messages;
  read_fetch(raw, messages);
  return messages.empty() ? FetchedMessage{} : messages.front();
}

TEST(MessageIdentity, TheSharedTableOfCases) {
  std::vector<Case> cases = identity_cases();
  ASSERT_GE(cases.size(), 20u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(identity_text(c.date, c.address, c.subject), c.expected);
    EXPECT_EQ(envelope_identity(fetched_envelope(c)), "digest " + sha256_hex(c.expected));
  }
}

// The filter a folder listed in place of its search is tested with: the same search text the job
// gives the copy tool, and the same messages kept as the tool keeps (at each bound's edges).
TEST(ListingFilter, TheSharedTableOfCases) {
  auto rows = table_rows("listing-filter/cases.tsv", 9);
  ASSERT_GE(rows.size(), 15u);
  for (const auto& f : rows) {
    SCOPED_TRACE(f[0]);
    auto min_kb = given_number(f[3]), max_kb = given_number(f[4]);
    EXPECT_EQ(build_search_criteria(given(f[1]), given(f[2]), "", min_kb, max_kb, SearchDialect::Standard), f[5]);
    ListFilter filter = build_list_filter(given(f[1]), given(f[2]), min_kb, max_kb);
    std::optional<std::uint64_t> size;
    if (!f[7].empty()) size = std::stoull(f[7]);
    EXPECT_EQ(list_filter_keeps(filter, given(f[6]), size), f[8] == "1");
  }
}

// The UIDs of a table's field: numbers joined by commas, a..b for every UID from a to b.
std::vector<std::uint32_t> uids_of(const std::string& field) {
  std::vector<std::uint32_t> uids;
  std::istringstream in(field);
  for (std::string item; std::getline(in, item, ',');) {
    std::size_t dots = item.find("..");
    std::uint64_t first = std::stoull(item.substr(0, dots));
    std::uint64_t last = dots == std::string::npos ? first : std::stoull(item.substr(dots + 2));
    for (std::uint64_t uid = first; uid <= last; ++uid) uids.push_back(static_cast<std::uint32_t>(uid));
  }
  return uids;
}

// The sets the UIDs are written as, each taking at most `room` octets, joined by blanks.
std::string sets_of(const std::vector<std::uint32_t>& uids, std::size_t room) {
  std::string sets;
  for (std::span<const std::uint32_t> group : uid_groups(uids, 0, SIZE_MAX, room + kCommandFrameOctets))
    sets += (sets.empty() ? "" : " ") + uid_set_string(group);
  return sets;
}

// Sequence sets as the copy tool writes them too: runs as ranges, each UID once, a run cut where
// the room ends, from the least UID to the greatest.
TEST(UidSets, TheSharedTableOfCases) {
  auto rows = table_rows("uid-sets/cases.tsv", 4);
  ASSERT_GE(rows.size(), 20u);
  for (const auto& f : rows) {
    SCOPED_TRACE(f[0]);
    std::vector<std::uint32_t> uids = uids_of(f[2]);
    if (f[1].empty()) {
      EXPECT_EQ(uid_set_string(uids), f[3]);
      EXPECT_EQ(sets_of(uids, SIZE_MAX - kCommandFrameOctets), f[3]);
    } else {
      EXPECT_EQ(sets_of(uids, std::stoul(f[1])), f[3]);
    }
  }
}

TEST(MessageIdentity, AMessageIdStillComesFirst) {
  std::vector<FetchedMessage> messages;
  read_fetch("* 1 FETCH (UID 7 ENVELOPE (\"1 Feb 2023 10:00:00 +0100\" \"Hi\" NIL NIL NIL NIL NIL NIL NIL "
             "\" <a@b>  \"))\r\n",
             messages);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(envelope_identity(messages[0]), "id <a@b>");
}

}  // namespace
}  // namespace korvanta
