// start_oauth and refresh_oauth_token through korvanta-invoke: the texts that end a call before
// the sign-in begins, the window gate, and that such a call opens no listening socket and
// starts no browser.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "accounts/oauth_providers.hpp"
#include "testkit/dns_namespace.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/driver_session.hpp"
#include "testkit/fake_default_handler.hpp"
#include "testkit/must_run.hpp"

namespace korvanta {
namespace {

using testkit::driver_call;

// One registered provider is enough for false. The expected answers below name both google and
// microsoft as unregistered, so they hold only when this is true.
bool built_without_registrations() {
  for (const auto& row : built_in_providers().rows)
    if (has_registration(row)) return false;
  return true;
}

// The provider and ")." are appended, which gives "(no client registration for google)." at the
// end.
const std::string kNotAvailable = "Browser sign-in is not available in this build (no client registration for ";

// The order is tied to kAnswers, entry by entry. Provider names match exactly, so "Google",
// "Microsoft" and the empty string are unknown, and the German locale does not change the language
// of these errors.
std::vector<Json> calls() {
  return {driver_call("start_oauth", {{"provider", "Google"}, {"locale", "en"}}),
          driver_call("start_oauth", {{"provider", ""}, {"locale", "en"}}),
          driver_call("start_oauth", {{"provider", "microsoft"}, {"locale", "de"}}),
          driver_call("start_oauth", {{"provider", "google"}, {"locale", "de"}}),
          driver_call("refresh_oauth_token", {{"provider", "microsoft"}, {"refreshToken", "r"}}),
          driver_call("refresh_oauth_token", {{"provider", "Microsoft"}, {"refreshToken", "r"}})};
}

const std::vector<Json> kAnswers = {Json{{"error", "Unknown OAuth provider: Google"}},
                                    Json{{"error", "Unknown OAuth provider: "}},
                                    Json{{"error", kNotAvailable + "microsoft)."}},
                                    Json{{"error", kNotAvailable + "google)."}},
                                    Json{{"error", kNotAvailable + "microsoft)."}},
                                    Json{{"error", "Unknown OAuth provider: Microsoft"}}};

TEST(OAuthCommands, CallsThatEndBeforeTheSignIn) {
  if (!built_without_registrations()) KORVANTA_SKIP("this build carries client registrations");
  testkit::DriverHome home;
  std::vector<Json> lines = calls();
  // The last argument names the calling window. The same call without it would end with the
  // missing registration, so NOT_ALLOWED shows that the gate is decided first.
  lines.push_back(driver_call("start_oauth", {{"provider", "microsoft"}, {"locale", "en"}}, "explorer"));
  lines.push_back(driver_call("refresh_oauth_token", {{"provider", "google"}, {"refreshToken", "r"}}, "print"));
  // Faulty arguments are also reported ahead of the missing registration: first a key that is
  // absent, then a number where a string belongs.
  lines.push_back(driver_call("start_oauth", {{"provider", "microsoft"}}));
  lines.push_back(driver_call("refresh_oauth_token", {{"provider", "google"}, {"refreshToken", 5}}));
  auto run = home.run(lines);
  std::vector<Json> expected = kAnswers;
  expected.push_back(Json{{"error", "NOT_ALLOWED"}});
  expected.push_back(Json{{"error", "NOT_ALLOWED"}});
  expected.push_back(Json{{"error", "invalid args `locale` for command `start_oauth`: command start_oauth missing "
                                    "required key locale"}});
  expected.push_back(Json{{"error", "invalid args `refreshToken` for command `refresh_oauth_token`: invalid type: "
                                    "number, expected a string"}});
  EXPECT_EQ(run.answers, expected) << run.err;
}

// The listening TCP sockets of the namespace the calling thread is in ("local address:port"),
// leaving out the namespace's DNS server (port 53), which starts in the background.
std::set<std::string> listening_sockets() {
  std::set<std::string> out;
  // thread-self matters because a network namespace belongs to a thread; /proc/net would show that
  // of the process's main thread.
  for (const char* table : {"/proc/thread-self/net/tcp", "/proc/thread-self/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    // Skips the table's heading line.
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      // Addresses and ports are in hexadecimal: state 0A is LISTEN, and 0035 is 53.
      if (state == "0A" && !local.ends_with(":0035")) out.insert(local);
    }
  }
  return out;
}

TEST(OAuthCommands, NoListenerAndNoBrowser) {
  if (auto why = testkit::DnsNamespace::unavailable_reason(); !why.empty()) KORVANTA_SKIP(why);
  if (!built_without_registrations()) KORVANTA_SKIP("this build carries client registrations");
  testkit::DnsNamespace ns({}, {});
  testkit::DriverHome home;
  testkit::FakeDefaultHandler handler(home.data_home(), home.config_home(), {"x-scheme-handler/https", "x-scheme-handler/http"});
  // The tables are read on whatever thread run_inside uses, and the result comes back through the
  // captured `out`.
  auto sockets = [&] {
    std::set<std::string> out;
    ns.run_inside([&] { out = listening_sockets(); });
    return out;
  };
  // Taken before the driver starts, so any difference later comes from the driver or its calls.
  std::set<std::string> before = sockets();
  auto env = handler.environment();
  std::vector<Json> answers;
  std::set<std::string> during;
  {
    // The sockets are read once every call has answered, while the driver is still up.
    testkit::DriverSession session(home, ns.inside({home.program().string()}), env);
    for (const auto& c : calls()) answers.push_back(session.call(c));
    // Must come before the session ends, because a driver that has exited no longer shows a socket
    // it had opened.
    during = sockets();
  }
  EXPECT_EQ(answers, kAnswers);
  EXPECT_EQ(during, before);
  // A browser would start in the background, so the check allows half a second for an address to
  // arrive.
  EXPECT_TRUE(handler.received(1, std::chrono::milliseconds(500)).empty());
}

}  // namespace
}  // namespace korvanta
