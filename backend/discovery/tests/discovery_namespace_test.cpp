// discover_provider with the real nslookup against a dnsmasq in a network namespace of the test,
// and the port-993 guess against listeners there, found through the namespace's hosts file.
#include <gtest/gtest.h>

#include <sstream>

#include "common/json.hpp"
#include "testkit/dns_namespace.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/must_run.hpp"
#include "testkit/run_process.hpp"

namespace korvanta {
namespace {

using testkit::DnsNamespace;

// Writes one JSON call per line to the program inside the namespace and reads one answer per line
// back, in the same order.
std::vector<Json> invoke_inside(const DnsNamespace& ns, const std::vector<Json>& calls) {
  testkit::DriverHome home;
  std::string input;
  for (const auto& c : calls) input += c.dump() + "\n";
  auto r = testkit::run_process(ns.inside({testkit::built_program("korvanta-invoke")}), input,
                                {{"HOME", home.root().string()}, {"XDG_DATA_HOME", home.data_home().string()}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<Json> answers;
  std::istringstream lines(r.out);
  // An error answer has no "ok", so it is stored as null and fails the caller's comparisons
  // instead of throwing here.
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line)["ok"]);
  EXPECT_EQ(answers.size(), calls.size()) << r.err;
  return answers;
}

Json discover(const std::string& email, bool guess) {
  return testkit::driver_call("discover_provider", {{"email", email}, {"guess", guess}});
}

TEST(DiscoveryInNamespace, RealNslookupAndThePortGuess) {
  // Where the namespace cannot be set up, the test is skipped with the reason.
  if (auto why = DnsNamespace::unavailable_reason(); !why.empty()) KORVANTA_SKIP(why);
  // Mail-exchanger records first, as domain, host and preference, then the addresses of the hosts
  // file. bare.test has an address but no exchanger, and korvanta.test has an exchanger but no
  // address to guess.
  DnsNamespace ns({{"korvanta.test", "mx1.mail.korvanta.test", 10},
                   {"hosted.test", "hosted-test.l.google.com", 5},
                   {"guess.test", "mx.guess.test", 20}},
                  {{"127.0.0.4", "imap.guess.test"},
                   {"127.0.0.3", "mail.guess.test"},
                   {"127.0.0.3", "imap.hosted.test"},
                   {"127.0.0.5", "bare.test"}});
  // imap.hosted.test shares this address with mail.guess.test, so a needless guess for hosted.test
  // would show up in the count of connections. Nothing listens on 127.0.0.4.
  DnsNamespace::Listener mail_host(ns, "127.0.0.3", 993);
  DnsNamespace::Listener bare_host(ns, "127.0.0.5", 993);

  auto answers = invoke_inside(ns, {discover("anna@korvanta.test", false), discover("anna@hosted.test", true),
                                    discover("anna@guess.test", true), discover("anna@bare.test", true),
                                    discover("anna@korvanta.test", true)});
  // Stops here on a short list, because the answers are indexed below.
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0]["found"], false);
  EXPECT_EQ(answers[0]["mxHosts"], (Json{"mx1.mail.korvanta.test"}));  // the preference is not part of the host
  EXPECT_EQ(answers[1]["providerId"], "gmail");
  EXPECT_EQ(answers[1]["mxHosts"], (Json{"hosted-test.l.google.com"}));
  // one connection, the guess for guess.test: imap.hosted.test (same address) was never tried
  EXPECT_EQ(mail_host.accepted(), 1);
  // imap.guess.test refuses; mail.guess.test answers on 993
  EXPECT_EQ(answers[2].dump(),
            R"({"found":true,"providerId":null,"imapHost":"mail.guess.test","imapPort":993,"encryption":"SSL/TLS",)"
            R"("method":"imap_guess","mxHosts":["mx.guess.test"]})");
  // imap.bare.test and mail.bare.test have no hosts entry, so the guess gets as far as the bare
  // domain.
  EXPECT_EQ(answers[3]["imapHost"], "bare.test");
  EXPECT_EQ(answers[3]["mxHosts"], Json::array());
  // Guessing was allowed, but none of the three names for korvanta.test has an address, so nothing
  // is found.
  EXPECT_EQ(answers[4]["found"], false);
  EXPECT_EQ(answers[4]["method"], nullptr);
  // The single connection is the guess for bare.test.
  EXPECT_EQ(bare_host.accepted(), 1);
}

}  // namespace
}  // namespace korvanta
