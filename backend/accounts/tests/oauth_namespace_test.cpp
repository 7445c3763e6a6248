// The sign-in and the token refresh against fake provider endpoints on port 443 inside a network
// namespace whose hosts file maps the providers' names to 127.0.0.1: a scripted HTTPS server with
// a test-CA certificate for those names, a fake browser as the desktop's https handler, and
// Dovecot taking the token the sign-in yields.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "accounts/oauth_flow.hpp"
#include "accounts/pkce.hpp"
#include "accounts/token_refresh.hpp"
#include "accounts/token_reply.hpp"
#include "accounts/tests/claims_token.hpp"
#include "common/default_handler.hpp"
#include "testkit/account_json.hpp"
#include "testkit/dns_namespace.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_browser.hpp"
#include "testkit/fake_https_server.hpp"
#include "testkit/must_run.hpp"
#include "testkit/run_process.hpp"
#include "testkit/tcp_client.hpp"
#include "testkit/tcp_listen.hpp"

namespace korvanta {
namespace {

using testkit::HttpsReply;
using testkit::HttpsRequestSeen;

// These names go into the namespace's hosts file. A host added here also needs its DNS entry in
// the certificate that SignInWorld issues, or the TLS connection to the fake fails.
constexpr const char* kProviderHosts[] = {"accounts.google.com", "oauth2.googleapis.com", "www.googleapis.com",
                                          "login.microsoftonline.com", "graph.microsoft.com"};

// Turns "%2F" into "/" and leaves "+" as it is. Two characters that are not hexadecimal after a
// "%" can make std::stoi throw, which fails the test.
std::string url_decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two more characters after the "%". In "a%2" the index is 1 and 1 + 2 is not below 3,
    // so the incomplete escape is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The decoded pairs of a query or form body, in order.
std::vector<std::pair<std::string, std::string>> form_pairs(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!text.empty()) {
    // Splits before decoding, so an escaped "&" or "=" stays part of its value. Without a further
    // "&", find returns npos and the piece is the whole rest.
    std::string_view piece = text.substr(0, text.find('&'));
    auto eq = piece.find('=');
    out.emplace_back(url_decode(piece.substr(0, eq)), eq == std::string_view::npos ? "" : url_decode(piece.substr(eq + 1)));
    // The extra 1 drops the "&". The last piece has none: for "b=2" that would be 4 of 3
    // characters, so min keeps it within the text.
    text.remove_prefix(std::min(text.size(), piece.size() + 1));
  }
  return out;
}

// The first pair of that name counts. A missing name and an empty value both give "", so tests
// that must tell them apart compare names_of as well.
std::string field(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& name) {
  for (const auto& [k, v] : pairs)
    if (k == name) return v;
  return "";
}

// Keeps order and duplicates, so comparing the list pins which parameters are sent and in what
// order.
std::vector<std::string> names_of(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::vector<std::string> out;
  for (const auto& p : pairs) out.push_back(p.first);
  return out;
}

// The provider endpoints. The authorization endpoint redirects to the sign-in's redirect_uri
// with a code and the state it was given (or `redirect_state` when set); the other endpoints
// answer as the test scripts them.
class ProviderFakes {
 public:
  using Script = std::function<HttpsReply(const HttpsRequestSeen&)>;

  // Replaces both scripts at once; a null one makes its endpoint give an empty reply. Scripts stay
  // set after a test, so one that captures locals by reference must be replaced before a later
  // test sends a request.
  void script(Script token, Script userinfo) {
    std::lock_guard lock(mutex_);
    token_ = std::move(token);
    userinfo_ = std::move(userinfo);
  }
  // The fakes are shared by the whole program, so the tests that sign in set this back to nullopt
  // first and do not depend on their order.
  void set_redirect_state(std::optional<std::string> state) {
    std::lock_guard lock(mutex_);
    redirect_state_ = std::move(state);
  }

  // The endpoint is chosen by path alone; tests check the host themselves. The lock is held while
  // a script runs, so a script must not call script() or set_redirect_state().
  HttpsReply answer(const HttpsRequestSeen& request) {
    std::lock_guard lock(mutex_);
    std::string path = request.path();
    if (path == "/o/oauth2/v2/auth" || path == "/common/oauth2/v2.0/authorize") {
      auto query = form_pairs(request.target.substr(request.target.find('?') + 1));
      // The state is decoded from the query and put into the Location as it is, without escaping
      // it again.
      std::string state = redirect_state_.value_or(field(query, "state"));
      return {"HTTP/1.1 302 Found\r\nLocation: " + field(query, "redirect_uri") + "/?code=the-code&state=" + state +
              "\r\nContent-Length: 0\r\n\r\n"};
    }
    if (path == "/token" || path == "/common/oauth2/v2.0/token") return token_ ? token_(request) : HttpsReply{};
    // Takes whatever path is left, which covers both Google's user information and Microsoft
    // Graph.
    return userinfo_ ? userinfo_(request) : HttpsReply{};
  }

 private:
  std::mutex mutex_;
  Script token_, userinfo_;
  std::optional<std::string> redirect_state_;
};

// The namespace, the fakes and the browser, made once for the test program (the desktop's
// handler lookup reads the XDG folders once per process).
struct SignInWorld {
  SignInWorld()
      : ns({}, hosts()),
        certificate(ca.issue("DNS:accounts.google.com,DNS:oauth2.googleapis.com,DNS:www.googleapis.com,"
                             "DNS:login.microsoftonline.com,DNS:graph.microsoft.com")),
        server(certificate, [this](const HttpsRequestSeen& r) { return fakes.answer(r); }, ns, 443),
        browser(home.path() / "data", home.path() / "config") {
    // The sign-in runs in this process, so its settings go into the process environment.
    // SSL_CERT_FILE makes the test CA's certificates acceptable; the child processes a test starts
    // inherit these values unless it replaces them.
    setenv("SSL_CERT_FILE", ca.ca_file().c_str(), 1);
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    // Applied after the XDG folders, so the browser's own values win where a name occurs twice. A
    // name without a value must be absent, not empty.
    for (const auto& [name, value] : browser.environment()) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  // localhost is [::1] as well, as in a stock hosts file, so that a browser tries it first.
  static std::vector<testkit::HostEntry> hosts() {
    std::vector<testkit::HostEntry> out = {{"::1", "localhost"}};
    for (const char* name : kProviderHosts) out.push_back({"127.0.0.1", name});
    return out;
  }

  // Members are made in this order and destroyed in reverse. The server needs the namespace, the
  // certificate and the fakes its callback reaches, and the browser uses folders below home, so
  // moving a member can break the start or the end.
  testkit::TempDir home;
  testkit::DnsNamespace ns;
  testkit::TestCa ca;
  testkit::ServerCertificate certificate;
  ProviderFakes fakes;
  testkit::FakeHttpsServer server;
  testkit::FakeBrowser browser;
  std::size_t flows = 0;  // sign-ins run so far: the browser's pages and addresses count on
};

// A function-local static, so that world() and WorldEnd share one slot without depending on the
// order in which globals are initialized.
std::unique_ptr<SignInWorld>& world_slot() {
  static std::unique_ptr<SignInWorld> made;
  return made;
}

// Made on first use. Tests call this after the namespace check, so a machine without namespaces
// skips before anything is set up.
SignInWorld* world() {
  if (!world_slot()) world_slot() = std::make_unique<SignInWorld>();
  return world_slot().get();
}

// The world ends with the test program's tests: its namespace is not left behind in /run/netns.
class WorldEnd : public testing::Environment {
  // Does nothing harmful when every test was skipped: resetting an empty slot is allowed.
  void TearDown() override { world_slot().reset(); }
};
// Registered during static initialization, before the tests run. gtest takes ownership of the
// object, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const kWorldEnd = testing::AddGlobalTestEnvironment(new WorldEnd);

// The built-in providers with a registration for the tests.
OAuthProviders test_registration() {
  // Works on a copy, so the built-in endpoints and scopes are tested as they are and just the
  // registration is replaced. Microsoft gets no secret here, and the tests check that no request
  // to it carries one.
  OAuthProviders table = built_in_providers();
  for (auto& row : table.rows) {
    row.client_id = row.kind == OAuthKind::Google ? "123456789012-testclient.apps.googleusercontent.com"
                                                  : "0a1b2c3d-0000-4000-8000-123456789abc";
    if (row.kind == OAuthKind::Google) row.client_secret = "GOCSPX-test-secret";
  }
  return table;
}

struct FlowRun {
  // Starts as a failure so that a run that never reached the flow cannot pass for a successful
  // one.
  Expected<OAuthResult> result = Failure(FailureKind::Other, "not run");
  std::string opened;  // the address the browser was given
  std::string page;    // the page it ended on
  std::vector<HttpsRequestSeen> requests;  // what the fakes received during the run
};

// A sign-in whose authorization address goes to `open` (the fake browser unless given). When the
// fake browser is not used, `opened` and `page` stay empty.
FlowRun sign_in(const std::string& provider, const std::string& locale = "en", const BrowserOpener& open = nullptr,
                bool uses_browser = true) {
  SignInWorld& w = *world();
  // The server's list grows over the whole program. Its length before the run marks where this
  // run's requests start.
  std::size_t before = w.server.requests().size();
  FlowRun run;
  BrowserOpener opener = open ? open : BrowserOpener(open_with_default_handler);
  // The result is read right after this call, so the flow has ended by then, and with it the
  // redirect and the requests to the fakes.
  w.ns.run_with_names([&] { run.result = run_oauth_flow_with(test_registration(), opener, provider, locale); });
  auto all = w.server.requests();
  run.requests.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  // Returns before the count goes up. `flows` must match the number of addresses the fake browser
  // was given, so a sign-in that does not open it has to pass false, or later runs would look for
  // a page too many.
  if (!uses_browser) return run;
  ++w.flows;
  auto opened = w.browser.opened(w.flows);
  auto pages = w.browser.pages(w.flows);
  // In the third sign-in with the browser, its address is at index 2. If the browser was not
  // reached, the list is shorter and `opened` stays empty instead of being read past its end.
  if (opened.size() >= w.flows) run.opened = opened[w.flows - 1];
  if (pages.size() >= w.flows) run.page = pages[w.flows - 1];
  return run;
}

// The redirect's port and the state of an authorization address.
std::uint16_t redirect_port(const std::string& url) {
  std::string redirect = field(form_pairs(url.substr(url.find('?') + 1)), "redirect_uri");
  return static_cast<std::uint16_t>(std::stoi(redirect.substr(redirect.rfind(':') + 1)));
}
std::string state_of(const std::string& url) { return field(form_pairs(url.substr(url.find('?') + 1)), "state"); }

// Stands first in a test, ahead of the first call of world(), which would try to create the
// namespace.
#define SKIP_WITHOUT_NAMESPACE() \
  if (auto why = testkit::DnsNamespace::unavailable_reason(); !why.empty()) KORVANTA_SKIP(why)

// `nth` counts from 0 and goes down only on a matching path. With nth 1 the first match sees 1 and
// is passed over, the second sees 0 and is returned. The pointer refers into `requests` and is
// valid as long as that vector.
const HttpsRequestSeen* find_request(const std::vector<HttpsRequestSeen>& requests, const std::string& path,
                                     std::size_t nth = 0) {
  for (const auto& r : requests)
    if (r.path() == path && nth-- == 0) return &r;
  return nullptr;
}

TEST(OAuthInNamespace, MicrosoftSignInToAnImapLogin) {
  SKIP_WITHOUT_NAMESPACE();
  world()->fakes.set_redirect_state(std::nullopt);
  world()->fakes.script(
      [](const HttpsRequestSeen& r) {
        auto form = form_pairs(r.body);
        // Both token requests arrive at the same path, so the script tells them apart by grant
        // type. A reply per scope then shows in the result which of the two IMAP scopes was used.
        if (field(form, "grant_type") == "authorization_code")
          return testkit::json_reply(R"({"access_token":"graph-token","refresh_token":"refresh-1","expires_in":4000})");
        if (field(form, "scope").starts_with("https://outlook.office.com/"))
          return testkit::json_reply(R"({"access_token":"imap-token-outlook","expires_in":1800})");
        return testkit::json_reply(R"({"access_token":"imap-token-office365"})");
      },
      [](const HttpsRequestSeen&) {
        return testkit::json_reply(R"({"mail":"anna@contoso.test","userPrincipalName":"upn@contoso.test"})");
      });
  // Taken before the sign-in; together with the clock afterwards it brackets the expiry without
  // needing an exact second.
  std::int64_t before = unix_time_now();
  FlowRun run = sign_in("microsoft");
  ASSERT_TRUE(run.result) << run.result.error();
  const OAuthResult& r = run.result.value();
  EXPECT_EQ(r.email, "anna@contoso.test");
  EXPECT_EQ(r.access_token, "imap-token-outlook");
  EXPECT_EQ(r.refresh_token, "refresh-1");
  // The lifetime is that of the IMAP token, 1800 seconds, and not the 4000 of the code exchange.
  EXPECT_GE(r.expires_at, before + 1800);
  EXPECT_LE(r.expires_at, unix_time_now() + 1800);
  EXPECT_EQ(r.provider, "microsoft");
  // Compares the serialized text, so the names and the order of the keys are fixed as well.
  EXPECT_EQ(to_json(r).dump(), R"({"email":"anna@contoso.test","accessToken":"imap-token-outlook",)"
                               R"("refreshToken":"refresh-1","expiresAt":)" +
                                   std::to_string(r.expires_at) + R"(,"provider":"microsoft"})");

  EXPECT_TRUE(run.opened.ends_with("&code_challenge_method=S256&prompt=select_account")) << run.opened;
  EXPECT_NE(run.page.find("<h2>Sign-in successful</h2>"), std::string::npos) << run.page;
  const HttpsRequestSeen* authorize = find_request(run.requests, "/common/oauth2/v2.0/authorize");
  const HttpsRequestSeen* exchange = find_request(run.requests, "/common/oauth2/v2.0/token");
  // The second request to the token path: the first trades the code, this one trades the refresh
  // token for an IMAP token.
  const HttpsRequestSeen* imap = find_request(run.requests, "/common/oauth2/v2.0/token", 1);
  const HttpsRequestSeen* graph = find_request(run.requests, "/v1.0/me");
  ASSERT_TRUE(authorize && exchange && imap && graph);
  EXPECT_EQ(authorize->host, "login.microsoftonline.com");
  auto query = form_pairs(authorize->target.substr(authorize->target.find('?') + 1));
  auto form = form_pairs(exchange->body);
  EXPECT_EQ(names_of(query), (std::vector<std::string>{"client_id", "redirect_uri", "response_type", "scope", "state",
                                                       "code_challenge", "code_challenge_method", "prompt"}));
  EXPECT_EQ(names_of(form), (std::vector<std::string>{"client_id", "code", "code_verifier", "grant_type", "redirect_uri"}));
  EXPECT_TRUE(field(query, "redirect_uri").starts_with("http://localhost:"));
  // OAuth requires the exchange to repeat the redirect address of the authorization request, port
  // included.
  EXPECT_EQ(field(query, "redirect_uri"), field(form, "redirect_uri"));
  // Ties the two requests together: the verifier sent with the code must hash to the challenge
  // sent when the browser was opened.
  EXPECT_EQ(pkce_challenge(field(form, "code_verifier")), field(query, "code_challenge"));
  EXPECT_EQ(field(form, "code"), "the-code");
  EXPECT_EQ(graph->host, "graph.microsoft.com");
  // Graph is asked with the token of the code exchange, while the result carries the IMAP token.
  EXPECT_EQ(graph->raw.find("Authorization: Bearer graph-token\r\n") != std::string::npos, true);
  EXPECT_EQ(field(form_pairs(imap->body), "refresh_token"), "refresh-1");
  for (const auto& request : run.requests) EXPECT_EQ(request.body.find("client_secret"), std::string::npos);

  // Takes the sign-in's result to a real IMAP login: this user's accepted token is the one the
  // fake gave for the Outlook scope.
  testkit::Dovecot dovecot({{{"anna@contoso.test", "unused-password", "imap-token-outlook"}}});
  AccountConfig account;
  account.email = account.username = r.email;
  account.imap_host = "127.0.0.1";
  account.imap_port = dovecot.tls_port();
  account.auth_method = "oauth2";
  account.oauth_access_token = r.access_token;
  testkit::DriverHome home;
  // The driver is a process of its own. It gets Dovecot's CA here, since the one set by
  // SignInWorld belongs to the provider fakes.
  auto answers = home.run({testkit::driver_call("test_source_connection", {{"account", testkit::account_json(account)}})},
                          {}, {{"SSL_CERT_FILE", dovecot.ca_file().string()}});
  ASSERT_EQ(answers.answers.size(), 1u) << answers.err;
  EXPECT_EQ(answers.answers[0].dump(), R"({"ok":{"ok":true,"message":"Connection successful."}})");
}

TEST(OAuthInNamespace, GoogleSignIn) {
  SKIP_WITHOUT_NAMESPACE();
  world()->fakes.set_redirect_state(std::nullopt);
  // The token script holds this string by reference, so emptying it further down changes the reply
  // of the second sign-in without a new script.
  std::string expires = R"(,"expires_in":1800)";
  world()->fakes.script(
      [&](const HttpsRequestSeen&) { return testkit::json_reply(R"({"access_token":"g-token","refresh_token":"g-refresh")" + expires + "}"); },
      [](const HttpsRequestSeen&) { return testkit::json_reply(R"({"id":"7","email":"bob@gmail.test","verified_email":true})"); });
  std::int64_t before = unix_time_now();
  FlowRun run = sign_in("google", "de");
  ASSERT_TRUE(run.result) << run.result.error();
  EXPECT_EQ(to_json(*run.result)["email"], "bob@gmail.test");
  EXPECT_EQ(run.result->access_token, "g-token");
  EXPECT_EQ(run.result->refresh_token, "g-refresh");
  EXPECT_GE(run.result->expires_at, before + 1800);
  EXPECT_LE(run.result->expires_at, unix_time_now() + 1800);
  EXPECT_TRUE(run.opened.starts_with("https://accounts.google.com/o/oauth2/v2/auth?client_id="));
  // access_type=offline is how Google is asked for a refresh token, so the end of the address is
  // checked exactly.
  EXPECT_TRUE(run.opened.ends_with("&code_challenge_method=S256&access_type=offline&prompt=consent")) << run.opened;
  EXPECT_NE(run.page.find("<h2>Anmeldung erfolgreich</h2>"), std::string::npos);
  const HttpsRequestSeen* authorize = find_request(run.requests, "/o/oauth2/v2/auth");
  const HttpsRequestSeen* exchange = find_request(run.requests, "/token");
  const HttpsRequestSeen* userinfo = find_request(run.requests, "/oauth2/v2/userinfo");
  ASSERT_TRUE(authorize && exchange && userinfo);
  EXPECT_EQ(exchange->host, "oauth2.googleapis.com");
  EXPECT_EQ(userinfo->host, "www.googleapis.com");
  auto query = form_pairs(authorize->target.substr(authorize->target.find('?') + 1));
  auto form = form_pairs(exchange->body);
  // Google's exchange carries the client secret in addition to the verifier, unlike Microsoft's.
  EXPECT_EQ(names_of(form), (std::vector<std::string>{"client_id", "client_secret", "code", "code_verifier",
                                                      "grant_type", "redirect_uri"}));
  EXPECT_EQ(field(form, "client_secret"), "GOCSPX-test-secret");
  // Google's redirect names the IPv4 address itself, where Microsoft's names localhost.
  EXPECT_TRUE(field(query, "redirect_uri").starts_with("http://127.0.0.1:"));
  EXPECT_EQ(field(query, "redirect_uri"), field(form, "redirect_uri"));
  EXPECT_EQ(field(query, "scope"), "https://mail.google.com/ email profile");
  EXPECT_EQ(pkce_challenge(field(form, "code_verifier")), field(query, "code_challenge"));

  // From here the reply has no expires_in, and the sign-in falls back to a lifetime of 3600
  // seconds.
  expires = "";
  before = unix_time_now();
  FlowRun without_lifetime = sign_in("google");
  ASSERT_TRUE(without_lifetime.result) << without_lifetime.result.error();
  EXPECT_GE(without_lifetime.result->expires_at, before + 3600);
  EXPECT_LE(without_lifetime.result->expires_at, unix_time_now() + 3600);

}

std::string redirect_request(const std::string& query) { return "GET /?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }
bool shows(const std::string& answer, const std::string& title) { return answer.find("<h2>" + title + "</h2>") != std::string::npos; }

// What other programs do on the redirect's port before the browser comes back: the browser's
// redirect is still the one the sign-in takes, and its code goes to the token exchange. The last
// kind is the browser itself, its request arriving in two pieces a second apart.
TEST(OAuthInNamespace, ConnectionsBeforeTheBrowsersRedirect) {
  SKIP_WITHOUT_NAMESPACE();
  world()->fakes.set_redirect_state(std::nullopt);
  world()->fakes.script([](const HttpsRequestSeen&) { return testkit::json_reply(R"({"access_token":"g-token"})"); },
                        [](const HttpsRequestSeen&) { return testkit::json_reply(R"({"email":"bob@gmail.test"})"); });
  using Client = testkit::TcpClient;
  using Held = std::vector<std::unique_ptr<Client>>;
  struct Kind {
    const char* what;
    std::function<void(std::uint16_t port, const std::string& state, Held& held)> before;
    // False for a kind that sends the redirect itself; the fake browser is then left out and no
    // page of it is expected.
    bool uses_browser = true;
  };
  const std::vector<Kind> kinds = {
      {"an idle connection", [](auto port, auto&, Held& held) { held.push_back(std::make_unique<Client>(port)); }},
      {"a connect and close", [](auto port, auto&, Held&) { Client{port}; }},
      {"random bytes",
       [](auto port, auto&, Held& held) {
         held.push_back(std::make_unique<Client>(port));
         held.back()->send_text("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\x9a\x11\r\n\x00\xff");
       }},
      {"the browser asking for the page's icon",
       [](auto port, auto&, Held&) {
         // The failure page for the icon must not end the sign-in, which the browser's redirect
         // afterwards shows.
         EXPECT_TRUE(shows(Client(port).exchange("GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"), "Sign-in failed"));
       }},
      {"the redirect in two pieces a second apart",
       [](auto port, const std::string& state, Held&) {
         std::string request = redirect_request("code=the-code&state=" + state);
         Client browser(port);
         // The first 25 bytes are "GET /?code=the-code&state", so the piece ends just before the
         // "=" and its value.
         browser.send_text(request.substr(0, 25));
         std::this_thread::sleep_for(std::chrono::seconds(1));
         browser.send_text(request.substr(25));
         EXPECT_TRUE(shows(browser.answer(), "Sign-in successful"));
       },
       false},
  };
  for (const auto& kind : kinds) {
    // Declared before `others`, so the future is destroyed first and its thread has finished
    // before the connections it filled in are closed.
    Held held;
    std::future<void> others;  // they act while the sign-in waits, as the browser does
    FlowRun run = sign_in("google", "en", [&](const std::string& url) {
      // The opener has to return before the sign-in can wait for the redirect. A kind that reads
      // an answer inside the opener would block it, so the work goes to a thread, which takes its
      // own copy of the address.
      others = std::async(std::launch::async, [&kind, &held, url] {
        // The other connections are made first and the browser opens afterwards, so they are ahead
        // of its redirect.
        kind.before(redirect_port(url), state_of(url), held);
        if (kind.uses_browser) open_with_default_handler(url);
      });
    }, kind.uses_browser);
    // Not valid when the sign-in failed before it called the opener. get() also passes on an
    // exception thrown in the thread.
    if (others.valid()) others.get();
    ASSERT_TRUE(run.result) << kind.what << ": " << run.result.error();
    EXPECT_EQ(run.result->email, "bob@gmail.test") << kind.what;
    if (kind.uses_browser) {
      EXPECT_TRUE(shows(run.page, "Sign-in successful")) << kind.what << run.page;
    }
    const HttpsRequestSeen* exchange = find_request(run.requests, "/token");
    ASSERT_NE(exchange, nullptr) << kind.what;
    EXPECT_EQ(field(form_pairs(exchange->body), "code"), "the-code") << kind.what;
    // A second exchange would mean that one of the other connections had been taken for a
    // redirect.
    EXPECT_EQ(find_request(run.requests, "/token", 1), nullptr) << kind.what;
  }
}

// Sets a kernel setting of the namespace and answers what it was.
std::string set_inside(const testkit::DnsNamespace& ns, const std::string& name, const std::string& value) {
  // The old value has to be read before the new one is written, since it is what SettingInside
  // puts back.
  auto was = testkit::run_process(ns.inside({"sysctl", "-n", name}));
  auto set = testkit::run_process(ns.inside({"sysctl", "-q", "-w", name + "=" + value}));
  EXPECT_EQ(set.exit_code, 0) << name << ": " << set.err;
  std::string old = was.out.substr(0, was.out.find('\n'));
  // Settings with several numbers are printed with tabs, such as "32768\t60999". Spaces give the
  // form in which the value is written back.
  std::replace(old.begin(), old.end(), '\t', ' ');
  return old;
}

// A kernel setting of the namespace changed while the object lives.
class SettingInside {
 public:
  // The initializers run in member order: name_ is filled by the move before set_inside reads it,
  // so name_ must stay declared ahead of old_.
  SettingInside(const testkit::DnsNamespace& ns, std::string name, const std::string& value)
      : ns_(ns), name_(std::move(name)), old_(set_inside(ns, name_, value)) {}
  // Restores the setting on every way out of the scope, including an ASSERT that returns early;
  // the namespace is shared with later tests.
  ~SettingInside() { set_inside(ns_, name_, old_); }
  // A copy would write the old value back a second time, perhaps while the other object still
  // needs its setting.
  SettingInside(const SettingInside&) = delete;
  SettingInside& operator=(const SettingInside&) = delete;

 private:
  // Held by reference, so the namespace must outlive this object.
  const testkit::DnsNamespace& ns_;
  std::string name_;
  std::string old_;
};

// Microsoft's redirect names localhost, which the browser here (as on a stock system) resolves
// to [::1] first. The sign-in holds [::1] at its port as well, so no other program can take it;
// when another program holds [::1] at the only port the system would give, the sign-in fails
// before the browser opens.
TEST(OAuthInNamespace, MicrosoftHoldsBothLoopbackAddresses) {
  SKIP_WITHOUT_NAMESPACE();
  world()->fakes.set_redirect_state(std::nullopt);
  world()->fakes.script([](const HttpsRequestSeen&) { return testkit::json_reply(R"({"access_token":"ms-token","refresh_token":"r"})"); },
                        [](const HttpsRequestSeen&) { return testkit::json_reply(R"({"mail":"anna@contoso.test"})"); });
  // Starts at 0, so the -1 expected below also proves that the opener ran and its attempt was
  // refused.
  int intruder = 0;
  FlowRun held = sign_in("microsoft", "en", [&](const std::string& url) {
    // By the time the opener is called the sign-in has its port, so the attempt meets the sockets
    // it holds. The browser is opened after that and still has to get through.
    intruder = testkit::listen_tcp_ipv6_loopback(redirect_port(url));
    open_with_default_handler(url);
  });
  ASSERT_TRUE(held.result) << held.result.error();
  EXPECT_EQ(intruder, -1) << "another program took [::1] at the redirect's port";
  EXPECT_TRUE(shows(held.page, "Sign-in successful")) << held.page;

  constexpr std::uint16_t kOnlyPort = 47373;
  // Narrows the range to one port, the same number as kOnlyPort. A socket that asks the system for
  // any port can then get just this one.
  SettingInside one_port(world()->ns, "net.ipv4.ip_local_port_range", "47373 47373");
  // Has to run inside the namespace, because ports are counted per namespace and the sign-in binds
  // there.
  world()->ns.run_inside([&] { intruder = testkit::listen_tcp_ipv6_loopback(kOnlyPort); });
  ASSERT_GE(intruder, 0);
  int browsers = 0;
  // The opener just counts, and false keeps the fake browser's count unchanged, since no address
  // may reach it.
  FlowRun taken = sign_in("microsoft", "en", [&](const std::string&) { ++browsers; }, false);
  // Closed before the checks, so that a failed ASSERT does not leave the port taken for later
  // tests.
  close(intruder);
  ASSERT_FALSE(taken.result);
  EXPECT_TRUE(taken.result.error().starts_with("Failed to bind localhost: ")) << taken.result.error();
  EXPECT_EQ(browsers, 0);
  EXPECT_TRUE(taken.requests.empty());
}

// A machine without an IPv6 loopback address: nothing can listen on [::1], the browser reaches
// 127.0.0.1 and the sign-in goes through there alone.
TEST(OAuthInNamespace, MicrosoftWithoutIpv6Loopback) {
  SKIP_WITHOUT_NAMESPACE();
  world()->fakes.set_redirect_state(std::nullopt);
  world()->fakes.script([](const HttpsRequestSeen&) { return testkit::json_reply(R"({"access_token":"ms-token","refresh_token":"r"})"); },
                        [](const HttpsRequestSeen&) { return testkit::json_reply(R"({"mail":"anna@contoso.test"})"); });
  FlowRun run;
  {
    SettingInside no_ipv6(world()->ns, "net.ipv6.conf.lo.disable_ipv6", "1");
    run = sign_in("microsoft");
  }
  ASSERT_TRUE(run.result) << run.result.error();
  EXPECT_TRUE(shows(run.page, "Sign-in successful")) << run.page;
}

TEST(OAuthInNamespace, TokenAndUserRepliesThatEndTheSignIn) {
  SKIP_WITHOUT_NAMESPACE();
  world()->fakes.set_redirect_state(std::nullopt);
  // One script serves both providers: the user reply has an "email" for Google and a "mail" for
  // Microsoft.
  world()->fakes.script([](const HttpsRequestSeen&) { return testkit::json_reply(R"({"access_token":"","refresh_token":"r"})"); },
                        [](const HttpsRequestSeen&) { return testkit::json_reply(R"({"email":"bob@gmail.test","mail":"m"})"); });
  FlowRun google = sign_in("google");
  ASSERT_FALSE(google.result);
  EXPECT_EQ(google.result.error(), "Token parse error: empty access token");
  FlowRun microsoft = sign_in("microsoft");
  ASSERT_FALSE(microsoft.result);
  // The same empty token is reported later for Microsoft: the code exchange lets it pass, and the
  // request for the IMAP token refuses it.
  EXPECT_EQ(microsoft.result.error(), "IMAP token error: empty access token");
  // The user endpoint needs no script, because the refused exchange ends the sign-in before the
  // address is looked up.
  world()->fakes.script([](const HttpsRequestSeen&) { return testkit::json_reply(R"({"error":"invalid_scope"})", 400); },
                        nullptr);
  FlowRun refused = sign_in("microsoft");
  ASSERT_FALSE(refused.result);
  EXPECT_TRUE(refused.result.error().starts_with("Token parse error: missing field `access_token`"));
  // The message carries both what was missing in the reply and the provider's own error code.
  EXPECT_TRUE(refused.result.error().ends_with("(the server answered: invalid_scope)")) << refused.result.error();

  // Google's user information without an address
  world()->fakes.script([](const HttpsRequestSeen&) { return testkit::json_reply(R"({"access_token":"g"})"); },
                        [](const HttpsRequestSeen&) { return testkit::json_reply(R"({"error":{"code":401}})", 401); });
  FlowRun no_address = sign_in("google");
  ASSERT_FALSE(no_address.result);
  // Column 22 is the last character of the reply {"error":{"code":401}}, where the object ends
  // without the field.
  EXPECT_EQ(no_address.result.error(), "Userinfo parse error: missing field `email` at line 1 column 22");

  // Microsoft without a refresh token: the IMAP token is still asked for, with an empty one
  std::vector<std::string> refresh_tokens_sent;
  world()->fakes.script(
      [&](const HttpsRequestSeen& r) {
        auto form = form_pairs(r.body);
        if (field(form, "grant_type") == "authorization_code") return testkit::json_reply(R"({"access_token":"graph"})");
        // The names are compared because field() gives "" for a missing parameter too. An entry is
        // added only when refresh_token was really sent, though empty.
        if (names_of(form) == std::vector<std::string>{"client_id", "refresh_token", "grant_type", "scope"})
          refresh_tokens_sent.push_back(field(form, "refresh_token"));
        return testkit::json_reply(R"({"error":"invalid_grant"})", 400);
      },
      [](const HttpsRequestSeen&) { return testkit::json_reply(R"({"mail":"m@contoso.test"})"); });
  FlowRun no_refresh = sign_in("microsoft");
  ASSERT_FALSE(no_refresh.result);
  EXPECT_TRUE(no_refresh.result.error().starts_with("IMAP token error: missing field `access_token`"))
      << no_refresh.result.error();
  // Two entries, since the refused request for the first IMAP scope is followed by one for the
  // second.
  EXPECT_EQ(refresh_tokens_sent, (std::vector<std::string>{"", ""}));
}

TEST(OAuthInNamespace, MicrosoftAddressFromGraphOrTheTokenClaims) {
  SKIP_WITHOUT_NAMESPACE();
  struct Case {
    const char* what;
    HttpsReply graph;  // empty bytes: Graph gives no answer (a failure of the transport)
    std::string token;
    std::string email;
  };
  // Has an address of its own, so a case that expects "" although Graph answered shows that the
  // claims were not consulted.
  const std::string claims = token_with_claims(R"({"email":"claims@contoso.test"})");
  // The claims count only when Graph gives no answer. A null mail falls through to
  // userPrincipalName, but an empty one is taken as it is, and a number as email ends the search
  // before upn. "abcde" has 5 characters, 4 + 1, a length base64 cannot have.
  const std::vector<Case> cases = {
      {"mail", testkit::json_reply(R"({"mail":"m@contoso.test","userPrincipalName":"u@contoso.test"})"), claims,
       "m@contoso.test"},
      {"mail null", testkit::json_reply(R"({"mail":null,"userPrincipalName":"u@contoso.test"})"), claims, "u@contoso.test"},
      {"empty mail", testkit::json_reply(R"({"mail":"","userPrincipalName":"u@contoso.test"})"), claims, ""},
      {"neither", testkit::json_reply(R"({"displayName":"Anna"})"), claims, ""},
      {"an error object (401)", testkit::json_reply(R"({"error":{"code":"InvalidAuthenticationToken"}})", 401), claims, ""},
      {"a body that is no JSON", {"HTTP/1.1 200 OK\r\n\r\n<html></html>"}, claims, ""},
      {"unreachable: the email claim", {}, claims, "claims@contoso.test"},
      {"unreachable: no full stop", {}, "opaque-token", ""},
      {"unreachable: preferred_username", {}, token_with_claims(R"({"preferred_username":"p@contoso.test"})"),
       "p@contoso.test"},
      {"unreachable: a number as email", {}, token_with_claims(R"({"email":1,"upn":"u@contoso.test"})"), ""},
      {"unreachable: upn", {}, token_with_claims(R"({"upn":"u@contoso.test"})"), "u@contoso.test"},
      {"unreachable: payload length 4n+1", {}, "h.abcde.s", ""},
  };
  OAuthProviders table = test_registration();
  for (const auto& c : cases) {
    // No token endpoint is needed: the lookup is called directly with the case's token, without a
    // sign-in.
    world()->fakes.script(nullptr, [&](const HttpsRequestSeen&) { return c.graph; });
    // Differs from the empty string that many cases expect, so a lookup that did not run would be
    // noticed.
    std::string email = "not looked up";
    world()->ns.run_with_names([&] { email = microsoft_user_email(*table.find("microsoft"), c.token); });
    EXPECT_EQ(email, c.email) << c.what;
  }
}

TEST(OAuthInNamespace, TokenRefresh) {
  SKIP_WITHOUT_NAMESPACE();
  auto reply = [](const std::string& body) { return testkit::json_reply(body); };
  // The returned script copies both replies, because it is called long after the parameters are
  // gone.
  auto by_scope = [](HttpsReply outlook, HttpsReply office365) {
    return [=](const HttpsRequestSeen& r) {
      return field(form_pairs(r.body), "scope").starts_with("https://outlook.office.com/") ? outlook : office365;
    };
  };
  struct Case {
    const char* what;
    std::string provider;
    ProviderFakes::Script token;
    std::string result;  // the token, or "!" + the start of the failure
    // Counts for successes alone; the rows that fail carry 0.
    std::int64_t lifetime;
    std::size_t requests;
  };
  // Microsoft is asked with the Outlook scope first and with the Office 365 scope only when that
  // yields no usable token, so the request count is 1 or 2. An unknown provider sends nothing.
  // Without expires_in the lifetime is 3600. Column 25 is the end of {"error":"invalid_grant"}.
  const std::vector<Case> cases = {
      {"capital G", "Google", nullptr, "!Unknown OAuth provider: Google", 0, 0},
      {"Google, no lifetime", "google", [&](const HttpsRequestSeen&) { return reply(R"({"access_token":"g1"})"); },
       "g1", 3600, 1},
      {"Google, a new refresh token", "google",
       [&](const HttpsRequestSeen&) { return reply(R"({"access_token":"g2","refresh_token":"new","expires_in":60})"); },
       "g2", 60, 1},
      {"Google, revoked", "google",
       [&](const HttpsRequestSeen&) { return testkit::json_reply(R"({"error":"invalid_grant"})", 400); },
       "!Token refresh parse error: missing field `access_token` at line 1 column 25", 0, 1},
      {"Google, empty token", "google", [&](const HttpsRequestSeen&) { return reply(R"({"access_token":""})"); },
       "!Token refresh parse error: empty access token", 0, 1},
      {"Google, no answer", "google", [&](const HttpsRequestSeen&) { return HttpsReply{}; }, "!Invalid HTTP response", 0, 1},
      {"Microsoft, Outlook scope", "microsoft",
       by_scope(reply(R"({"access_token":"o1","expires_in":900})"), reply(R"({"access_token":"x"})")), "o1", 900, 1},
      {"Microsoft, Outlook fails, Office 365 answers", "microsoft",
       by_scope(HttpsReply{}, reply(R"({"access_token":"o365","expires_in":700})")), "o365", 700, 2},
      {"Microsoft, Outlook empty, Office 365 answers", "microsoft",
       by_scope(reply(R"({"access_token":""})"), reply(R"({"access_token":"o365"})")), "o365", 3600, 2},
      {"Microsoft, both empty", "microsoft", by_scope(reply(R"({"access_token":""})"), reply(R"({"access_token":""})")),
       "!Token refresh error: IMAP token error: empty access token", 0, 2},
      {"Microsoft, two error replies", "microsoft",
       by_scope(testkit::json_reply(R"({"error":"invalid_grant"})", 400),
                testkit::json_reply(R"({"error":"invalid_grant"})", 400)),
       "!Token refresh error: IMAP token error: missing field `access_token`", 0, 2},
      {"Microsoft, the second request fails", "microsoft", by_scope(reply(R"({"access_token":""})"), HttpsReply{}),
       "!Token refresh error: Invalid HTTP response", 0, 2},
  };
  OAuthProviders table = test_registration();
  for (const auto& c : cases) {
    world()->fakes.script(c.token, nullptr);
    std::size_t before = world()->server.requests().size();
    Expected<RefreshedToken> token = Failure(FailureKind::Other, "not run");
    // The expiry is computed somewhere between the two clock readings, so it must lie between
    // start and end, each plus the lifetime.
    std::int64_t start = unix_time_now();
    world()->ns.run_with_names([&] { token = refresh_access_token(table, c.provider, "the-refresh-token"); });
    std::int64_t end = unix_time_now();
    std::string got = token ? token->access_token : "!" + token.error();
    // A prefix is enough, so a row can leave out the part of a failure text that follows.
    EXPECT_TRUE(got.starts_with(c.result)) << c.what << ": " << got;
    if (token) {
      EXPECT_GE(token->expires_at, start + c.lifetime) << c.what;
      EXPECT_LE(token->expires_at, end + c.lifetime) << c.what;
    }
    auto requests = world()->server.requests();
    EXPECT_EQ(requests.size() - before, c.requests) << c.what;
    // Looks at this case's requests alone; the earlier ones in the list belong to other cases and
    // tests.
    for (std::size_t i = before; i < requests.size(); ++i) {
      auto form = form_pairs(requests[i].body);
      EXPECT_EQ(field(form, "refresh_token"), "the-refresh-token") << c.what;
      if (c.provider == "microsoft") {
        EXPECT_EQ(requests[i].body.find("client_secret"), std::string::npos) << c.what;
        EXPECT_EQ(names_of(form), (std::vector<std::string>{"client_id", "refresh_token", "grant_type", "scope"}));
        // The first request of the case must carry the Outlook scope and a second one the Office
        // 365 scope, which pins the order of the two attempts.
        EXPECT_EQ(field(form, "scope"), i == before ? "https://outlook.office.com/IMAP.AccessAsUser.All offline_access"
                                                    : "https://outlook.office365.com/IMAP.AccessAsUser.All offline_access");
      } else {
        EXPECT_EQ(names_of(form), (std::vector<std::string>{"client_id", "client_secret", "refresh_token", "grant_type"}));
      }
    }
  }
}

TEST(OAuthInNamespace, NoRegistrationNoRequest) {
  SKIP_WITHOUT_NAMESPACE();
  OAuthProviders table = built_in_providers();
  // Clears the registrations, so the test gives the same result in a build that carries some.
  for (auto& row : table.rows) row.client_id = row.client_secret = "";
  std::size_t before = world()->server.requests().size();
  for (const char* provider : {"google", "microsoft"}) {
    Expected<RefreshedToken> token = Failure(FailureKind::Other, "not run");
    world()->ns.run_with_names([&] { token = refresh_access_token(table, provider, "r"); });
    ASSERT_FALSE(token);
    EXPECT_EQ(token.error(), std::string("Browser sign-in is not available in this build (no client registration for ") +
                                 provider + ").");
  }
  // The refusal has to come before any connection: the fakes would have recorded a request, as
  // both providers' names lead to them here.
  EXPECT_EQ(world()->server.requests().size(), before);
}

}  // namespace
}  // namespace korvanta
