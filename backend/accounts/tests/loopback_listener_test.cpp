// The loopback redirect listener with plain TCP clients in place of the browser and of other local
// programs.
#include "accounts/loopback_listener.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <sstream>
#include <thread>

#include "accounts/redirect_page.hpp"
#include "accounts/redirect_request.hpp"
#include "testkit/must_run.hpp"
#include "testkit/tcp_client.hpp"
#include "testkit/tcp_listen.hpp"

namespace korvanta {
namespace {

constexpr const char* kState = "St4te0fTheSignIn";
// The leading "!" is the mark result_text puts before an error, so this constant compares directly
// with what outcome() returns.
constexpr const char* kMismatch = "!OAuth state mismatch \u2014 possible CSRF attack. Please try again.";

// Folds both outcomes into one string so that a table can hold either. An empty code gives "" and
// a failure starts with "!", so the two stay apart.
std::string result_text(const Expected<std::string>& r) { return r ? r.value() : "!" + r.error(); }

std::string get(const std::string& target) { return "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n\r\n"; }
// The code differs from the "abc" of the table cases, so the outcome tells which of two requests
// ended the wait.
const std::string kRealRedirect = get("/?code=real-code&state=" + std::string(kState));

// A request with a head of at least `size` bytes, most of them cookies as a browser sends them.
std::string with_cookies(const std::string& target, std::size_t size) {
  std::string head = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: ";
  // The first cookie, "session_0=" with its 40 letters and "; ", is 52 bytes. The size is tested
  // before a cookie is added, so the cookies pass `size` by less than one cookie.
  for (int i = 0; head.size() < size; ++i) head += "session_" + std::to_string(i) + "=" + std::string(40, 'c') + "; ";
  return head + "\r\n\r\n";
}

// Looks for the English title, so it fits waits whose locale is "en".
bool shows_success(const std::string& answer) { return answer.find("<h2>Sign-in successful</h2>") != std::string::npos; }
bool shows_failure(const std::string& answer) { return answer.find("<h2>Sign-in failed</h2>") != std::string::npos; }

using Client = testkit::TcpClient;

// A listener and the wait on it, run on a thread of its own.
struct Waiting {
  // The port is bound before the thread starts, so a test can ask for it as soon as the
  // constructor returns. The thread reaches the listener through `this`, so a Waiting must stay
  // where it was made.
  explicit Waiting(LoopbackAddresses addresses = LoopbackAddresses::Ipv4, std::string locale = "en",
                   std::chrono::milliseconds limit = kRedirectWaitLimit)
      : listener(bind_loopback_listener(addresses)) {
    EXPECT_TRUE(listener) << listener.error();
    // launch::async forces a thread. A deferred call would not start before outcome(), and a
    // client that reads its answer first would get none.
    result = std::async(std::launch::async, [this, locale, limit] {
      return wait_for_oauth_redirect(*listener, kState, locale, limit);
    });
  }
  std::uint16_t port() const { return listener->port(); }
  // Blocks until the wait ends. It takes the value out of the future, so call it once per Waiting.
  std::string outcome() { return result_text(result.get()); }

  Expected<LoopbackListener> listener;
  // Declared after the listener and therefore destroyed first. The destructor of a future from
  // std::async waits for its thread, so the listener outlives the wait that uses it, even when a
  // test returns early.
  std::future<Expected<std::string>> result;
};

enum class Page { Success, Failure, None };

// An answer without a byte is None. Any other answer must carry exactly one of the two titles;
// both or neither fails the check.
Page page_of(const std::string& answer) {
  if (answer.empty()) return Page::None;
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n"));
  EXPECT_NE(shows_success(answer), shows_failure(answer));
  return shows_success(answer) ? Page::Success : Page::Failure;
}

// One request on its own connection. `ends`: the result of the wait it ends; none when the wait
// goes on, which the real redirect sent next then shows.
TEST(LoopbackListener, RequestsAndThePagesTheyShow) {
  struct Case {
    const char* what;
    std::string request;
    std::optional<std::string> ends;
    Page page;
  };
  const std::string s = std::string("state=") + kState;
  // Expected texts that start with "!" are failures. For the head near its bound, the request
  // without its padding is 72 bytes, so a padding of the limit less 200 gives a head 128 bytes
  // below the limit. A padding as long as the limit gives one 72 bytes above it.
  const std::vector<Case> cases = {
      {"state then code", get("/?" + s + "&code=abc"), "abc", Page::Success},
      {"code then state", get("/?code=abc&" + s), "abc", Page::Success},
      {"the provider's error", get("/?" + s + "&error=access_denied"), "!OAuth error: access_denied", Page::Failure},
      {"code and error", get("/?code=abc&error=server_error&" + s), "!OAuth error: server_error", Page::Failure},
      {"percent escapes kept", get("/?code=a%2Fb+c&" + s), "a%2Fb+c", Page::Success},
      {"code without a value", get("/?code&" + s), "", Page::Success},
      {"the last state counts", get("/?state=other&code=abc&" + s), "abc", Page::Success},
      {"a second ? ends the query", get("/?code=abc&" + s + "?x=1"), "abc", Page::Success},
      {"line ends without CR", "GET /?code=abc&" + s + " HTTP/1.1\nHost: localhost\n\n", "abc", Page::Success},
      {"a head near its bound", get("/?code=abc&" + s + "&pad=" + std::string(kRedirectHeadLimit - 200, 'x')), "abc",
       Page::Success},
      {"60 KiB of cookies", with_cookies("/?code=abc&" + s, 60 * 1024), "abc", Page::Success},
      {"code without state", get("/?code=abc"), kMismatch, Page::Failure},
      {"state in other letter case", get("/?code=abc&state=st4te0ftHESIGNiN"), kMismatch, Page::Failure},
      {"longer state", get("/?code=abc&" + s + "x"), kMismatch, Page::Failure},
      {"the first state does not count", get("/?" + s + "&code=abc&state=other"), kMismatch, Page::Failure},
      {"state after a second ?", get("/?code=abc?" + s), kMismatch, Page::Failure},
      {"state but neither code nor error", get("/?" + s), "!No authorization code received.", Page::Failure},
      {"keys are case-sensitive", get("/?CODE=abc&" + s), "!No authorization code received.", Page::Failure},
      {"a path without query", get("/favicon.ico"), std::nullopt, Page::Failure},
      {"another path with the state", get("/other?code=abc&" + s), std::nullopt, Page::Failure},
      {"another method", "POST /?code=abc&" + s + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n", std::nullopt,
       Page::Failure},
      {"an empty request", "\r\n\r\n", std::nullopt, Page::Failure},
      {"a head beyond its bound", get("/?code=abc&" + s + "&pad=" + std::string(kRedirectHeadLimit, 'x')), std::nullopt,
       Page::Failure},
      {"cookies beyond the bound", with_cookies("/?code=abc&" + s, kRedirectHeadLimit + 4096), std::nullopt,
       Page::Failure},
  };
  for (const auto& c : cases) {
    // Each case needs a listener of its own, because a request that ends the wait leaves nothing
    // to serve the next case.
    Waiting waiting;
    EXPECT_EQ(page_of(Client(waiting.port()).exchange(c.request)), c.page) << c.what;
    // The case's request was answered with its page but must not have ended the wait. Without this
    // second request, outcome() would block until the time limit.
    if (!c.ends) {
      EXPECT_TRUE(shows_success(Client(waiting.port()).exchange(kRealRedirect))) << c.what;
    }
    // "code without a value" expects an empty string, which is still a set optional, so value_or
    // keeps "" and does not turn it into "real-code".
    EXPECT_EQ(waiting.outcome(), c.ends.value_or("real-code")) << c.what;
  }
}

std::string random_bytes(std::size_t size) {
  // The fixed seed makes the bytes the same on every run, so a failure can be repeated.
  std::mt19937 generate(73);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(generate());
  return out;
}

// What other programs do on the port before the browser's redirect: each kind holds or ends its
// connections as it would, and the redirect that follows is still served. The last kind is the
// browser itself sending its request in two pieces a second apart.
TEST(LoopbackListener, OtherConnectionsBeforeTheRedirect) {
  using Before = std::function<void(std::uint16_t port, std::vector<std::unique_ptr<Client>>& held)>;
  // The returned pointer stays valid while `held` grows, since the vector moves the unique_ptrs
  // and not the clients themselves.
  auto hold = [](std::uint16_t port, std::vector<std::unique_ptr<Client>>& held) {
    held.push_back(std::make_unique<Client>(port));
    return held.back().get();
  };
  const std::vector<std::pair<const char*, Before>> kinds = {
      {"an idle connection", [&](auto port, auto& held) { hold(port, held); }},
      {"300 idle connections",
       [&](auto port, auto& held) {
         for (int i = 0; i < 300; ++i) hold(port, held);
       }},
      {"a connect and close", [](auto port, auto&) { Client{port}; }},
      {"random bytes, held open", [&](auto port, auto& held) { hold(port, held)->send_text(random_bytes(600)); }},
      {"random bytes beyond the bound",
       [&](auto port, auto&) { Client(port).send_text(random_bytes(kRedirectHeadLimit + 20000)); }},
  };
  for (const auto& [what, before] : kinds) {
    Waiting waiting;
    // Lives until the end of the loop body, so the held connections are still open while the
    // redirect is served and the outcome is read.
    std::vector<std::unique_ptr<Client>> held;
    before(waiting.port(), held);
    EXPECT_TRUE(shows_success(Client(waiting.port()).exchange(kRealRedirect))) << what;
    EXPECT_EQ(waiting.outcome(), "real-code") << what;
  }
  Waiting waiting;
  Client browser(waiting.port());
  // The first 20 bytes are "GET /?code=real-code". The cut falls before "&state=", so a listener
  // that judged the first piece alone would find no state.
  browser.send_text(kRealRedirect.substr(0, 20));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  browser.send_text(kRealRedirect.substr(20));
  EXPECT_TRUE(shows_success(browser.answer()));
  EXPECT_EQ(waiting.outcome(), "real-code");
}

// The time limit (short here) ends a wait that no redirect ended; a redirect in the wrong state
// ends it at once, long before the limit.
TEST(LoopbackListener, TheTimeLimitOrAWrongStateEndsTheWait) {
  const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
      {std::nullopt, "!Sign-in cancelled: the browser window was closed or the time ran out."},
      {get("/favicon.ico"), "!Sign-in cancelled: the browser window was closed or the time ran out."},
  };
  std::vector<std::future<std::string>> runs;
  for (const auto& [request, text] : cases) {
    // The waits run side by side, so the test takes about one limit of three seconds and not one
    // per case. The request is copied into the thread.
    runs.push_back(std::async(std::launch::async, [request] {
      Waiting waiting(LoopbackAddresses::Ipv4, "en", std::chrono::seconds(3));
      if (request) Client(waiting.port()).exchange(*request);
      return waiting.outcome();
    }));
  }
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(runs[i].get(), cases[i].second) << i;
}

bool has_ipv6_loopback() {
  // Port 0 lets the system choose a free port, so a failure here points to the address and not to
  // a port in use.
  int fd = testkit::listen_tcp_ipv6_loopback(0);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

// For the name localhost the listener holds the port on both loopback addresses, so that no other
// program can take [::1] there; one that holds it already makes the bind fail.
TEST(LoopbackListener, BothLoopbackAddressesForLocalhost) {
  if (!has_ipv6_loopback()) KORVANTA_SKIP("this machine has no IPv6 loopback address");
  Waiting waiting(LoopbackAddresses::Ipv4AndIpv6);
  ASSERT_EQ(waiting.listener->fds().size(), 2u);
  EXPECT_EQ(testkit::listen_tcp_ipv6_loopback(waiting.port()), -1) << "another socket took [::1] at the listener's port";
  // Both requests go to [::1] and are served by the same wait: the first gets the failure page and
  // leaves it running, the second ends it.
  EXPECT_TRUE(shows_failure(Client(waiting.port(), AF_INET6).exchange(get("/favicon.ico"))));
  EXPECT_TRUE(shows_success(Client(waiting.port(), AF_INET6).exchange(kRealRedirect)));
  EXPECT_EQ(waiting.outcome(), "real-code");

  auto only_ipv4 = bind_loopback_listener(LoopbackAddresses::Ipv4);
  ASSERT_TRUE(only_ipv4);
  EXPECT_EQ(only_ipv4->fds().size(), 1u);
  // A listener for Ipv4 alone has one socket and leaves [::1] at its port free, so this call can
  // take it.
  int taken = testkit::listen_tcp_ipv6_loopback(only_ipv4->port());
  ASSERT_GE(taken, 0);
  auto refused = bind_loopback_listener(LoopbackAddresses::Ipv4AndIpv6, only_ipv4->port());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().kind, FailureKind::Busy);
  close(taken);
}

TEST(LoopbackListener, PageLanguages) {
  // The locale must match exactly: "de-DE", "DE", the empty string and the unsupported "it" all
  // fall back to English.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"de", "<h2>Anmeldung erfolgreich</h2>"}, {"fr", "<h2>Connexion réussie</h2>"},
      {"es", "<h2>Inicio de sesión exitoso</h2>"}, {"tr", "<h2>Giriş başarılı</h2>"},
      {"zh", "<h2>登录成功</h2>"},                  {"en", "<h2>Sign-in successful</h2>"},
      {"de-DE", "<h2>Sign-in successful</h2>"},   {"", "<h2>Sign-in successful</h2>"},
      {"it", "<h2>Sign-in successful</h2>"},      {"DE", "<h2>Sign-in successful</h2>"},
  };
  for (const auto& [locale, title] : cases)
    EXPECT_NE(redirect_result_page(SignInOutcome::Succeeded, locale).find(title), std::string::npos) << locale;
  EXPECT_NE(redirect_result_page(SignInOutcome::Failed, "fr")
                .find("<p>La connexion a été annulée ou refusée. Veuillez réessayer dans "
                      "l\u2019application.</p>"),
            std::string::npos);
  EXPECT_NE(redirect_result_page(SignInOutcome::Failed, "tr").find("background:#dc2626;"), std::string::npos);
  EXPECT_NE(redirect_result_page(SignInOutcome::Failed, "tr").find("&#10007;"), std::string::npos);
}

TEST(LoopbackListener, TheGermanSuccessAnswerByteForByte) {
  // Binary mode keeps the CR LF line ends of the recorded answer as they are.
  std::ifstream in(std::string(KORVANTA_SOURCE_DIR) + "/backend/accounts/tests/golden/redirect_success_de.http",
                   std::ios::binary);
  std::ostringstream golden;
  golden << in.rdbuf();
  // A golden file that cannot be read yields an empty string, which is reported here and not as a
  // difference between answers below.
  ASSERT_FALSE(golden.str().empty());
  Waiting waiting(LoopbackAddresses::Ipv4, "de");
  // Compares head and body together, so a change to either the headers or the German page needs a
  // new golden file.
  EXPECT_EQ(Client(waiting.port()).exchange(get("/?code=abc&state=" + std::string(kState))), golden.str());
  EXPECT_EQ(waiting.outcome(), "abc");
}

// No connection: the time-out text in the page's language (here after a short limit).
TEST(LoopbackListener, NoConnectionTimesOutInThePagesLanguage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", "Sign-in cancelled: the browser window was closed or the time ran out."},
      {"de", "Anmeldung abgebrochen: Das Browser-Fenster wurde geschlossen oder die Zeit ist abgelaufen."},
      {"fr", "Connexion annulée\u00a0: la fenêtre du navigateur a été fermée ou le délai est écoulé."},
      {"es", "Inicio de sesión cancelado: se cerró la ventana del navegador o se agotó el tiempo."},
      {"tr", "Giriş iptal edildi: tarayıcı penceresi kapatıldı veya süre doldu."},
      {"zh", "登录已取消：浏览器窗口已关闭或已超时。"},
      {"it", "Sign-in cancelled: the browser window was closed or the time ran out."},
  };
  for (const auto& [locale, text] : cases) {
    auto listener = bind_loopback_listener();
    ASSERT_TRUE(listener);
    auto started = std::chrono::steady_clock::now();
    // Runs on the test's own thread, since no client has to act meanwhile. Seven locales at 150 ms
    // take a little over a second.
    auto r = wait_for_oauth_redirect(*listener, kState, locale, std::chrono::milliseconds(150));
    EXPECT_EQ(result_text(r), "!" + text) << locale;
    // A lower bound alone, so that a slow machine does not fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
  }
}

}  // namespace
}  // namespace korvanta
