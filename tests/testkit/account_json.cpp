#include "testkit/account_json.hpp"

namespace korvanta::testkit {

Json account_json(const AccountConfig& a) {
  Json j = {{"email", a.email},
            {"imapHost", a.imap_host},
            {"imapPort", a.imap_port},
            {"encryption", std::string(encryption_text(a.encryption))},
            {"username", a.username},
            {"password", a.password},
            {"authMethod", a.auth_method},
            {"skipCertCheck", a.skip_cert_check}};
  if (a.oauth_access_token) j["oauthAccessToken"] = *a.oauth_access_token;
  return j;
}

}  // namespace korvanta::testkit
