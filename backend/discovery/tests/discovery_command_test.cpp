// discover_provider through korvanta-invoke, with a fake nslookup first on PATH that prints a
// canned answer and records how it was started.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "common/file_io.hpp"
#include "testkit/driver_home.hpp"

namespace korvanta {
namespace {

using testkit::driver_call;

// One directory holds the script, its answer and the call log, so the object has to stay alive
// while the driver runs with its env().
class FakeNslookup {
 public:
  // The program prints `output` and ends with `exit_code`; each start appends its arguments,
  // one per line, and a line "--" to the call log.
  FakeNslookup(const std::string& output, int exit_code = 0) {
    // The answer goes into a file that the script prints with cat, so tabs, newlines and invalid
    // bytes need no shell quoting.
    write_file(dir_.path() / "answer", output);
    std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + log().string() +
                         "'\necho -- >> '" + log().string() + "'\ncat '" + (dir_.path() / "answer").string() +
                         "'\nexit " + std::to_string(exit_code) + "\n";
    write_file(dir_.path() / "nslookup", script);
    // Without the execute bit the script could not be started from PATH.
    chmod((dir_.path() / "nslookup").c_str(), 0755);
  }
  std::filesystem::path log() const { return dir_.path() / "calls"; }
  // The log appears with the first start, so an empty text means the program was never run.
  std::string calls() const { return read_file(log()).value_or(""); }
  std::map<std::string, std::optional<std::string>> env() const {
    // The old PATH stays behind the fake directory because the script itself needs cat.
    return {{"PATH", dir_.path().string() + ":" + std::getenv("PATH")}};
  }

 private:
  testkit::TempDir dir_;
};

Json discover(const std::string& email, bool guess = false) {
  return driver_call("discover_provider", {{"email", email}, {"guess", guess}});
}

// Sends all calls to one driver run; the answers are matched to the calls by position.
std::vector<Json> run(const std::vector<Json>& calls, const std::map<std::string, std::optional<std::string>>& env) {
  testkit::DriverHome home;
  auto r = home.run(calls, {}, env);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.answers.size(), calls.size()) << r.err;
  return r.answers;
}

// The recognisable host comes second and in capitals, so the search must go past an unknown host
// and ignore case. The lines above the hosts lack "mail exchanger" and must be skipped.
const char* kGoogleAnswer =
    "Server:\t\t127.0.0.53\nAddress:\t127.0.0.53#53\n\nNon-authoritative answer:\n"
    "korvanta.test\tmail exchanger = 5 mx.korvanta.test.\n"
    "korvanta.test\tmail exchanger = 10 ALT1.ASPMX.L.GOOGLE.COM.\n";

TEST(DiscoverProvider, GoogleMailExchangerGivesGmail) {
  FakeNslookup fake(kGoogleAnswer);
  // The first address has blanks around it and capitals in its domain; both calls must look up
  // plain "korvanta.test".
  auto answers = run({discover(" Anna@Korvanta.TEST \t"), discover("anna@korvanta.test", true)}, fake.env());
  const std::string expected =
      R"({"ok":{"found":true,"providerId":"gmail","imapHost":null,"imapPort":null,"encryption":null,)"
      R"("method":"mx_lookup","mxHosts":["mx.korvanta.test","ALT1.ASPMX.L.GOOGLE.COM"]}})";
  // Compared as text, so the order of the keys is checked too.
  EXPECT_EQ(answers[0].dump(), expected);
  EXPECT_EQ(answers[1].dump(), expected);  // a recognised provider is never guessed
  EXPECT_EQ(fake.calls(), "-type=mx\nkorvanta.test\n--\n-type=mx\nkorvanta.test\n--\n");
}

TEST(DiscoverProvider, AddressesThatNeverReachNslookup) {
  FakeNslookup fake(kGoogleAnswer);
  const Json not_found = Json::parse(
      R"({"ok":{"found":false,"providerId":null,"imapHost":null,"imapPort":null,"encryption":null,)"
      R"("method":null,"mxHosts":[]}})");
  // The first address has no "@". The next seven have a domain that is refused: empty, a leading
  // hyphen, a leading dot, an underscore, a space, a semicolon, and 254 bytes where 253 is the
  // limit. The last two calls have a missing and a wrongly typed argument.
  auto answers = run({discover("nobody"), discover("ends@"), discover("a@-lead.test", true), discover("a@.lead.test"),
                      discover("a@under_score.test", true), discover("a@two words.test"), discover("a@x;rm -rf y"),
                      discover("a@" + std::string(254, 'a'), true),
                      driver_call("discover_provider", {{"email", "a@b.test"}}),
                      driver_call("discover_provider", {{"email", 5}, {"guess", false}})},
                     fake.env());
  EXPECT_EQ(answers[0], (Json{{"error", "Invalid email"}}));
  // Three of these ask for a guess and still get the plain answer, since the domain is refused
  // before any lookup.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(answers[i], not_found) << i;
  EXPECT_EQ(answers[8], (Json{{"error", "invalid args `guess` for command `discover_provider`: command "
                                        "discover_provider missing required key guess"}}));
  EXPECT_TRUE(answers[9].contains("error")) << answers[9];
  EXPECT_EQ(fake.calls(), "");
}

TEST(DiscoverProvider, UnrecognisedFailedOrMissingLookups) {
  // The byte FF is not valid UTF-8 and must come back as U+FFFD, which is EF BF BD in the answer
  // below.
  FakeNslookup plain("x\tmail exchanger = 10 mx.korvanta.test.\nx\tmail exchanger = bad\xFF.test.\n");
  // Prints an answer that would give gmail, so only the exit code of 1 can make the lookup come
  // back empty.
  FakeNslookup failing(kGoogleAnswer, 1);
  auto unrecognised = run({discover("a@m\xC3\x9CLLER.test")}, plain.env());
  EXPECT_EQ(unrecognised[0]["ok"]["found"], false);
  EXPECT_EQ(unrecognised[0]["ok"]["method"], nullptr);
  EXPECT_EQ(unrecognised[0]["ok"]["mxHosts"], (Json{"mx.korvanta.test", "bad\xEF\xBF\xBD.test"}));
  // The capital Ü is lower-cased as well, and the name is passed on as UTF-8, not in an ASCII
  // encoding.
  EXPECT_EQ(plain.calls(), "-type=mx\nm\xC3\xBCller.test\n--\n");
  auto failed = run({discover("a@korvanta.test")}, failing.env());
  EXPECT_EQ(failed[0]["ok"]["found"], false);
  EXPECT_EQ(failed[0]["ok"]["mxHosts"], Json::array());
  // With this PATH there is no nslookup to start, which must look the same as a failed run.
  auto missing = run({discover("a@korvanta.test")}, {{"PATH", "/nonexistent"}});
  EXPECT_EQ(missing[0]["ok"]["found"], false);
  EXPECT_EQ(missing[0]["ok"]["mxHosts"], Json::array());
}

}  // namespace
}  // namespace korvanta
