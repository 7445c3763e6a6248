// Reading the account record from the page's JSON.
#include <gtest/gtest.h>

#include "mail/account_config.hpp"

namespace korvanta {
namespace {

Json base() {
  return Json::parse(R"({"email":"a@b.c","imapHost":"imap.b.c","imapPort":993,"encryption":"SSL/TLS",
                        "username":"a","password":"pw"})");
}

std::string reader_error(const Json& j) {
  try {
    read_account_config(j);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "read";
}

TEST(AccountConfig, RequiredFieldsGivePasswordSignInWithCertificateCheck) {
  AccountConfig a = read_account_config(base());
  EXPECT_EQ(a.email, "a@b.c");
  EXPECT_EQ(a.imap_port, 993);
  EXPECT_EQ(a.encryption, Encryption::Tls);
  EXPECT_FALSE(a.uses_oauth2());
  EXPECT_FALSE(a.oauth_access_token);
  EXPECT_FALSE(a.skip_cert_check);

  Json j = base();
  j["authMethod"] = "OAuth2";
  j["oauthAccessToken"] = nullptr;
  j["providerId"] = "gmail";
  j["imapHost"] = "  Imap.B.C ";
  a = read_account_config(j);
  EXPECT_FALSE(a.uses_oauth2());  // compared exactly
  EXPECT_FALSE(a.oauth_access_token);
  EXPECT_EQ(a.imap_host, "  Imap.B.C ");  // kept as sent
  j["authMethod"] = "oauth2";
  j["oauthAccessToken"] = "tok";
  j["encryption"] = "STARTTLS";
  j["imapPort"] = 65535;
  a = read_account_config(j);
  EXPECT_TRUE(a.uses_oauth2());
  EXPECT_EQ(a.oauth_access_token, "tok");
  EXPECT_EQ(a.encryption, Encryption::StartTls);
  EXPECT_EQ(a.imap_port, 65535);
  j["encryption"] = "None";
  EXPECT_EQ(read_account_config(j).encryption, Encryption::None);
}

TEST(AccountConfig, ReaderMessages) {
  struct Case {
    const char* key;
    Json value;  // null in `erase` cases means: remove the key
    bool erase;
    const char* message;
  } cases[] = {
      {"imapPort", "993", false, "invalid type: string \"993\", expected u16"},
      {"imapPort", 993.0, false, "invalid type: floating point `993.0`, expected u16"},
      {"imapPort", 65536, false, "invalid value: integer `65536`, expected u16"},
      {"imapPort", -1, false, "invalid value: integer `-1`, expected u16"},
      {"email", nullptr, false, "invalid type: null, expected a string"},
      {"password", true, false, "invalid type: boolean, expected a string"},
      {"password", 123456, false, "invalid type: number, expected a string"},
      {"oauthAccessToken", 42, false, "invalid type: number, expected a string"},
      {"skipCertCheck", nullptr, false, "invalid type: null, expected a boolean"},
      {"oauthAccessToken", Json::array(), false, "invalid type: sequence, expected a string"},
      {"username", Json::object(), false, "invalid type: map, expected a string"},
      {"username", "a\"b", true, "missing field `username`"},
      {"encryption", "TLS", false,
       "invalid value: string \"TLS\", expected the encryption \"SSL/TLS\", \"STARTTLS\" or \"None\""},
      {"encryption", "ssl/tls", false,
       "invalid value: string \"ssl/tls\", expected the encryption \"SSL/TLS\", \"STARTTLS\" or \"None\""},
      {"encryption", "", false, "invalid value: string \"\", expected the encryption \"SSL/TLS\", \"STARTTLS\" or \"None\""},
  };
  for (const auto& c : cases) {
    Json j = base();
    if (c.erase)
      j.erase(c.key);
    else
      j[c.key] = c.value;
    EXPECT_EQ(reader_error(j), c.message) << c.key;
  }
  Json both = base();
  both.erase("imapHost");
  both.erase("username");
  EXPECT_EQ(reader_error(both), "missing field `imapHost`");
  EXPECT_EQ(reader_error(Json("x\"y")), "invalid type: string \"x\\\"y\", expected struct AccountConfig");
  EXPECT_EQ(reader_error(Json(5)), "invalid type: integer `5`, expected struct AccountConfig");
  EXPECT_EQ(reader_error(Json(nullptr)), "invalid type: null, expected struct AccountConfig");
}

}  // namespace
}  // namespace korvanta
