#include "mail/message_identity.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "common/hex.hpp"
#include "common/sha256.hpp"
#include "mail/envelopes.hpp"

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

struct Case {
  std::string name, date, from, address, subject, expected;
};

// The table the copy tool's test reads too.
std::vector<Case> identity_cases() {
  std::ifstream in(std::string(KORVANTA_SOURCE_DIR) + "/tests/fixtures/message-identity/cases.tsv", std::ios::binary);
  std::vector<Case> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    for (std::size_t start = 0;;) {
      std::size_t tab = line.find('\t', start);
      f.push_back(unescaped(std::string_view(line).substr(start, tab - start)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (f.size() != 8) ADD_FAILURE() << "not eight columns: " << line;
    else cases.push_back({f[0], f[1], f[2], f[3], f[4], f[5] + "\n" + f[6] + "\n" + f[7]});
  }
  return cases;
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
