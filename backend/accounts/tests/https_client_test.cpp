// The HTTPS client against a scripted TLS server with a certificate of a test CA.
#include <gtest/gtest.h>

#include <cstdlib>

#include "accounts/https_client.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/fake_https_server.hpp"

namespace korvanta {
namespace {

using testkit::FakeHttpsServer;
using testkit::HttpsReply;
using testkit::HttpsRequestSeen;

// One CA for the program, trusted through SSL_CERT_FILE.
const testkit::TestCa& test_ca() {
  static const testkit::TestCa ca;
  [[maybe_unused]] static const int trusted = setenv("SSL_CERT_FILE", ca.ca_file().c_str(), 1);
  return ca;
}

std::string outcome(const Expected<std::string>& r) { return r ? r.value() : "!" + r.error(); }

TEST(HttpsClient, AnswersOfTheServer) {
  static const auto localhost = test_ca().issue("DNS:localhost", "localhost");
  static const auto elsewhere = test_ca().issue("DNS:other.test", "other");
  struct Case {
    const char* what;
    const testkit::ServerCertificate* certificate;
    HttpsReply reply;
    std::string result;  // the body, or "!" + the start of the failure
  };
  const std::vector<Case> cases = {
      {"a 400 with a chunked body, closed without close_notify", &localhost,
       {"HTTP/1.1 400 Bad Request\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
        "a\r\n{\"error\":\"\r\n10\r\ninvalid_grant\"}\r\n\r\n0\r\n\r\n",
        false},
       "{\"error\":\"invalid_grant\"}"},
      {"with close_notify", &localhost, {"HTTP/1.1 200 OK\r\n\r\nplain", true}, "plain"},
      {"an empty answer", &localhost, {"", true}, "!Invalid HTTP response"},
      {"a head without its end", &localhost, {"HTTP/1.1 200 OK\r\n", false}, "!Invalid HTTP response"},
      {"a certificate for another name", &elsewhere, {"HTTP/1.1 200 OK\r\n\r\nx"}, "!TLS handshake: "},
      {"an answer longer than its bound", &localhost,
       {"HTTP/1.1 200 OK\r\n\r\n" + std::string(kHttpsAnswerLimit + 1, 'x')}, "!Read: answer longer than 4 MiB"},
  };
  for (const auto& c : cases) {
    FakeHttpsServer server(*c.certificate, [&](const HttpsRequestSeen&) { return c.reply; });
    auto r = https_request_to("localhost", server.port(), bearer_get_request("https://localhost/me", "t"));
    EXPECT_TRUE(outcome(r).starts_with(c.result)) << c.what << ": " << outcome(r);
  }
}

TEST(HttpsClient, SendsTheRequestAsItIsBuilt) {
  static const auto localhost = test_ca().issue("DNS:localhost", "localhost-2");
  FakeHttpsServer server(localhost, [](const HttpsRequestSeen&) { return HttpsReply{"HTTP/1.1 200 OK\r\n\r\n{}"}; });
  std::string request = form_request("https://h/token", {{"grant_type", "refresh_token"}, {"scope", "x y"}});
  EXPECT_EQ(outcome(https_request_to("localhost", server.port(), request)), "{}");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].raw,
            "POST /token HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: 36\r\nConnection: close\r\n\r\ngrant_type=refresh_token&scope=x%20y");
}

TEST(HttpsClient, ConnectFailuresNameTheTarget) {
  std::uint16_t port = testkit::free_port();
  std::string refused = outcome(https_request_to("127.0.0.1", port, "GET / HTTP/1.1\r\n\r\n"));
  EXPECT_EQ(refused, "!Connect to 127.0.0.1:" + std::to_string(port) + ": Connection refused (os error 111)");
  EXPECT_TRUE(outcome(https_request_to("no-such-host.invalid", port, "x")).starts_with("!Connect to no-such-host.invalid:"));
}

}  // namespace
}  // namespace korvanta
