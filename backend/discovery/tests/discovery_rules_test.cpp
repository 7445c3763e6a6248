// The rules of provider discovery that need no process or network: the domain of an address,
// which domains may reach the command line, how nslookup lines are read, and which mail
// exchangers give a provider away.
#include <gtest/gtest.h>

#include "discovery/discovery_domain.hpp"
#include "discovery/discovery_lookup.hpp"
#include "discovery/discovery_mx.hpp"

namespace korvanta {
namespace {

TEST(DiscoveryRules, DomainOfAnAddress) {
  EXPECT_EQ(address_domain("Anna@Example.ORG \t"), "example.org");
  EXPECT_EQ(address_domain("a@b@Second.test"), "second.test");
  EXPECT_EQ(address_domain("@only.test"), "only.test");
  EXPECT_EQ(address_domain("ends@"), "");
  EXPECT_EQ(address_domain("x@M\xC3\x9C" "LLER.de"), "m\xC3\xBC" "ller.de");  // full lower case
  EXPECT_EQ(address_domain("nobody"), std::nullopt);
}

TEST(DiscoveryRules, PlausibleDomains) {
  const std::string label63(63, 'a');
  const std::string d253 = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
  ASSERT_EQ(d253.size(), 253u);
  struct Case {
    std::string domain;
    bool plausible;
  } cases[] = {
      {"example.org", true},
      {"m\xC3\xBCller.de", true},             // a German umlaut
      {"\xE0\xA4\xB9\xE0\xA4\xBF.in", true},  // Devanagari letter with a vowel sign (a mark that is Alphabetic)
      {"\xD9\xA3.test", true},                // an Arabic-Indic digit
      {"a..b.", true},
      {"trailing-", true},
      {d253, true},
      {d253 + "c", false},
      {"", false},
      {"-lead.org", false},
      {".lead.org", false},
      {"under_score.org", false},
      {"blank here.org", false},
      {"a@b.org", false},
      {"a/b", false},
      {"a:b", false},
      {"a\"b", false},
      {"x\xCC\x81.org", false},    // a combining accent is neither a letter nor Alphabetic
      {"x\xE2\x80\x8B.org", false},  // zero-width space
      {"bad\xFF.org", false},       // not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(is_plausible_domain(c.domain), c.plausible) << c.domain;
}

TEST(DiscoveryRules, MailExchangerLines) {
  struct Case {
    std::string line;
    std::optional<std::string> host;
  } cases[] = {
      {"example.org\tmail exchanger = 10 mx1.example.org.", "mx1.example.org"},  // Debian's form
      {"example.org\tmail exchanger = 0 mx.example.org.", "mx.example.org"},
      {"example.org  MX preference = 10, mail exchanger = mx2.example.org", "mx2.example.org"},  // Windows' form
      {"example.org mail exchanger = mx.example.org...", "mx.example.org"},
      {"  mail exchanger somewhere  ", "mail exchanger somewhere"},
      {"example.org mail exchanger =", ""},
      {"example.org mail exchanger = 10", "10"},
      {"example.org Mail Exchanger = 10 mx.example.org.", std::nullopt},
      {"Server:\t\t127.0.0.1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_mail_exchanger_line(c.line), c.host) << c.line;
}

TEST(DiscoveryRules, HostsOfAWholeOutput) {
  const std::string output =
      "Server:\t\t127.0.0.1\r\nAddress:\t127.0.0.1#53\r\n\r\n"
      "example.org\tmail exchanger = 20 Backup.Example.org.\r\n"
      "example.org\tmail exchanger = 10 mx.example.org.\n"
      "example.org\tmail exchanger = 10 mx.example.org.";
  EXPECT_EQ(mail_exchanger_hosts(output),
            (std::vector<std::string>{"Backup.Example.org", "mx.example.org", "mx.example.org"}));
  EXPECT_TRUE(mail_exchanger_hosts("** server can't find x: NXDOMAIN\n").empty());
}

TEST(DiscoveryRules, ProvidersFromMailExchangers) {
  struct Case {
    std::vector<std::string> hosts;
    std::optional<std::string> provider;
  } cases[] = {
      {{"mx.unknown.test", "ALT1.ASPMX.L.GOOGLE.COM"}, "gmail"},
      {{"example-org.mail.protection.outlook.com"}, "outlook"},
      {{"mx00.kundenserver.de"}, "ionos"},
      {{"smtpin.rzone.de"}, "strato"},
      {{"mx01.mail.icloud.com"}, "icloud"},
      {{"mta5.am0.yahoodns.net"}, "yahoo"},
      {{"mx.a1.net"}, "a1"},
      // fragments of two rows: the earlier row decides
      {{"google.com.outlook.com"}, "gmail"},
      {{"outlook.com.gmail-relay.google.com"}, "gmail"},
      {{"mx.example.org", "mx2.example.org"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(provider_for_mail_exchangers(c.hosts), c.provider) << ::testing::PrintToString(c.hosts);
}

TEST(DiscoveryRules, ResultKeysInTheirOrder) {
  DiscoveryResult guessed{true, std::nullopt, "imap.example.org", 993, "SSL/TLS", "imap_guess", {"mx.example.org"}};
  EXPECT_EQ(to_json(guessed).dump(),
            R"({"found":true,"providerId":null,"imapHost":"imap.example.org","imapPort":993,)"
            R"("encryption":"SSL/TLS","method":"imap_guess","mxHosts":["mx.example.org"]})");
}

}  // namespace
}  // namespace korvanta
