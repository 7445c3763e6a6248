// The sign-in's pure rules: PKCE and the per-sign-in secrets, percent encoding and the request
// texts, HTTP answers, token replies, the authorization address and the token claims.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "accounts/http_answer.hpp"
#include "accounts/https_client.hpp"
#include "accounts/oauth_flow.hpp"
#include "accounts/pkce.hpp"
#include "accounts/token_reply.hpp"
#include "accounts/tests/claims_token.hpp"

namespace korvanta {
namespace {

TEST(Pkce, ChallengeOfTheRfc7636Example) {
  EXPECT_EQ(pkce_challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(Pkce, VerifiersAndStatesAreFreshUniformAlphanumerics) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::set<std::string> seen;
  std::map<char, int> counts;
  for (int i = 0; i < 1000; ++i) {
    std::string verifier = random_alphanumeric(64);
    std::string state = random_alphanumeric(32);
    ASSERT_EQ(verifier.size(), 64u);
    ASSERT_EQ(state.size(), 32u);
    ASSERT_EQ(verifier.find_first_not_of(alphabet), std::string::npos) << verifier;
    ASSERT_EQ(state.find_first_not_of(alphabet), std::string::npos) << state;
    EXPECT_TRUE(seen.insert(verifier).second);
    EXPECT_TRUE(seen.insert(state).second);
    for (char c : verifier) ++counts[c];
    std::string challenge = pkce_challenge(verifier);
    ASSERT_EQ(challenge.size(), 43u);
    ASSERT_EQ(challenge.find_first_not_of(alphabet + "-_"), std::string::npos);
  }
  // 64,000 characters over 62: about 1,032 each; a favoured or missing one falls outside.
  ASSERT_EQ(counts.size(), 62u);
  for (auto [c, n] : counts) {
    EXPECT_GE(n, 800) << c;
    EXPECT_LE(n, 1270) << c;
  }
}

TEST(HttpsRequestText, UrlEncodingAndTheTwoRequests) {
  EXPECT_EQ(url_encode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(url_encode("a b+c/d:ü"), "a%20b%2Bc%2Fd%3A%C3%BC");
  EXPECT_EQ(form_request("https://h/token", {{"grant_type", "refresh_token"}, {"scope", "x y"}}),
            "POST /token HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: 36\r\nConnection: close\r\n\r\ngrant_type=refresh_token&scope=x%20y");
  EXPECT_EQ(bearer_get_request("https://graph.test", "t.o+k"),
            "GET / HTTP/1.1\r\nHost: graph.test\r\nAuthorization: Bearer t.o+k\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(path_of_url("https://h/a/b?c=d/e"), "/a/b?c=d/e");
  EXPECT_EQ(host_of_url("https://h/a/b?c=d/e"), "h");
}

TEST(HttpAnswer, BodiesOfAnswers) {
  struct Case {
    const char* what;
    std::string answer;
    std::string body;  // "!" + text for a failure
  };
  const std::vector<Case> cases = {
      {"an error status is a body", "HTTP/1.1 400 Bad\r\n\r\n{\"error\":\"x\"}", "{\"error\":\"x\"}"},
      {"no end of the head", "HTTP/1.1 200 OK\r\nA: b\r\n", "!Invalid HTTP response"},
      {"empty answer", "", "!Invalid HTTP response"},
      {"chunked in any case", "HTTP/1.1 200 OK\r\nTRANSFER-Encoding: Chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", "hello"},
      {"no blank after the colon", "HTTP/1.1 200 OK\r\nTransfer-Encoding:chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
       "5\r\nhello\r\n0\r\n\r\n"},
      {"another coding first", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
       "5\r\nhello\r\n0\r\n\r\n"},
      {"chunk extension", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n0\r\n\r\n", ""},
      {"short last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\nhello", "hello"},
      {"plus sign and two chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n+3\r\nhel\r\n 2 \r\nlo\r\n0\r\n",
       "hello"},
      {"minus sign stops", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-3\r\nhel\r\n0\r\n", ""},
      {"size beyond 64 bits", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000000\r\nx\r\n", ""},
      {"body beyond Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nlonger", "longer"},
      {"invalid UTF-8 replaced", "HTTP/1.1 200 OK\r\n\r\na\xff" "b", "a\xef\xbf\xbd" "b"},
  };
  for (const auto& c : cases) {
    auto body = http_answer_body(c.answer);
    EXPECT_EQ(body ? *body : "!" + body.error(), c.body) << c.what;
  }
}

TEST(TokenReply, ReadsAndRefusals) {
  struct Case {
    std::string body;
    std::string read;  // "token|refresh|expires" with "-" for none, or "!" + the start of the refusal
  };
  const std::vector<Case> cases = {
      {R"({"access_token":"a"})", "a|-|-"},
      {R"( {"token_type":"Bearer","access_token":"a","refresh_token":"r","expires_in":1800,"x":[1,{"y":2}]} )",
       "a|r|1800"},
      {R"({"access_token":"a","refresh_token":null,"expires_in":null})", "a|-|-"},
      {R"({"access_token":"a","expires_in":-5})", "a|-|-5"},
      {R"({"access_token":"a","expires_in":9223372036854775807})", "a|-|9223372036854775807"},
      {R"({"access_token":"a","expires_in":9223372036854775808})", "!number out of range"},
      {R"({"access_token":"a","expires_in":1.5})", "!invalid type: floating point `1.5`, expected i64"},
      {R"({"access_token":"a","expires_in":1e3})", "!invalid type: floating point `1e3`, expected i64"},
      {R"({"access_token":"a","expires_in":"60"})", "!invalid type: string \"60\", expected i64"},
      {R"({"access_token":"a","access_token":"b"})", "!duplicate field `access_token`"},
      {R"({"access_token":5})", "!invalid type: integer `5`, expected a string"},
      {R"({"error":"invalid_grant"})", "!missing field `access_token`"},
      {R"({"access_token":"a"} x)", "!trailing characters"},
  };
  for (const auto& c : cases) {
    auto reply = read_token_response(c.body);
    std::string got = reply ? reply->access_token + "|" + reply->refresh_token.value_or("-") + "|" +
                                  (reply->expires_in ? std::to_string(*reply->expires_in) : "-")
                            : "!" + reply.error();
    EXPECT_EQ(got.substr(0, c.read.size()), c.read) << c.body;
  }
}

TEST(TokenReply, FailureTextsNameOnlyPlainErrorCodes) {
  auto text = [](const std::string& body) { return parse_token_reply(read_token_response(body).error(), body); };
  EXPECT_EQ(text(R"({"error":"invalid_scope","error_description":"AADSTS70011: <b>x</b>"})"),
            "Token parse error: missing field `access_token` at line 1 column 69 (the server answered: invalid_scope)");
  EXPECT_EQ(text(R"({"error":"bad.code"})"), "Token parse error: missing field `access_token` at line 1 column 20");
  EXPECT_EQ(text(R"({"error":""})"), "Token parse error: missing field `access_token` at line 1 column 12 (the server answered: )");
  EXPECT_EQ(text(R"({"error":")" + std::string(65, 'a') + "\"}"),
            "Token parse error: missing field `access_token` at line 1 column 77");
  EXPECT_EQ(text(R"({"error":7})"), "Token parse error: missing field `access_token` at line 1 column 11");
  EXPECT_TRUE(text("<html>").starts_with("Token parse error: ")) << text("<html>");
  EXPECT_EQ(text("<html>").find("server answered"), std::string::npos);
}

TEST(TokenReply, ExpiryIsTheReadingTimePlusTheLifetime) {
  std::int64_t before = unix_time_now();
  std::int64_t with_lifetime = token_expiry(1800);
  std::int64_t without = token_expiry(std::nullopt);
  std::int64_t after = unix_time_now();
  EXPECT_GE(with_lifetime, before + 1800);
  EXPECT_LE(with_lifetime, after + 1800);
  EXPECT_GE(without, before + 3600);
  EXPECT_LE(without, after + 3600);
}

TEST(UserInfo, GoogleAndGraphReplies) {
  EXPECT_EQ(*read_google_email(R"({"id":"1","email":"a@b.test","verified_email":true})"), "a@b.test");
  EXPECT_EQ(read_google_email("{}").error(), "missing field `email` at line 1 column 2");
  EXPECT_FALSE(read_google_email(R"({"email":"a","email":"b"})"));
  EXPECT_FALSE(read_google_email(R"({"email":"a"} {})"));
  auto ms = read_ms_user_info(R"({"mail":null,"userPrincipalName":"u@b.test"})");
  ASSERT_TRUE(ms);
  EXPECT_FALSE(ms->mail);
  EXPECT_EQ(ms->user_principal_name, "u@b.test");
  EXPECT_FALSE(read_ms_user_info(R"({"mail":5})"));
}

TEST(AuthorizationUrl, ParametersInOrderAndTheProvidersTails) {
  const OAuthProviders& table = built_in_providers();
  std::string google = authorization_url(*table.find("google"), "http://127.0.0.1:5000", "S", "C");
  EXPECT_EQ(google,
            "https://accounts.google.com/o/oauth2/v2/auth?client_id=" + url_encode(table.find("google")->client_id) +
                "&redirect_uri=http%3A%2F%2F127.0.0.1%3A5000&response_type=code"
                "&scope=https%3A%2F%2Fmail.google.com%2F%20email%20profile&state=S&code_challenge=C"
                "&code_challenge_method=S256&access_type=offline&prompt=consent");
  std::string microsoft = authorization_url(*table.find("microsoft"), "http://localhost:5000", "S", "C");
  EXPECT_TRUE(microsoft.starts_with("https://login.microsoftonline.com/common/oauth2/v2.0/authorize?client_id="));
  EXPECT_TRUE(microsoft.ends_with("&redirect_uri=http%3A%2F%2Flocalhost%3A5000&response_type=code&scope="
                                  "https%3A%2F%2Fgraph.microsoft.com%2FIMAP.AccessAsUser.All%20"
                                  "https%3A%2F%2Fgraph.microsoft.com%2FUser.Read%20offline_access"
                                  "&state=S&code_challenge=C&code_challenge_method=S256&prompt=select_account"))
      << microsoft;
  EXPECT_EQ(table.find("Google"), nullptr);
  EXPECT_EQ(table.find(""), nullptr);
}

TEST(TokenClaims, TheAddressAmongTheClaims) {
  struct Case {
    std::string token;
    std::string email;
  };
  const std::vector<Case> cases = {
      {"no-dots-at-all", ""},
      {token_with_claims(R"({"preferred_username":"p@b.test","upn":"u@b.test"})"), "p@b.test"},
      {token_with_claims(R"({"upn":"u@b.test","email":"e@b.test"})"), "e@b.test"},
      {token_with_claims(R"({"email":5,"upn":"u@b.test"})"), ""},
      {token_with_claims(R"({"email":null,"upn":"u@b.test"})"), ""},
      {token_with_claims(R"(["email"])"), ""},
      {token_with_claims("not json"), ""},
      {"h.abcde.s", ""},  // a payload length that leaves 1 when divided by 4
      {"h." + token_with_claims(R"({"upn":"u@b.test"})").substr(20), "u@b.test"},
  };
  for (const auto& c : cases) EXPECT_EQ(email_from_token_claims(c.token), c.email) << c.token;
}

}  // namespace
}  // namespace korvanta
