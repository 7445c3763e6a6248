#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace korvanta {

// How the connection to the IMAP server is secured.
enum class Encryption {
  Tls,       // "SSL/TLS": TLS from the first byte
  StartTls,  // "STARTTLS": plain greeting, then the upgrade
  None,      // "None": plain text
};

// The page's text for an encryption ("SSL/TLS", "STARTTLS", "None").
std::string_view encryption_text(Encryption encryption);

// One IMAP account as the pages describe it.
struct AccountConfig {
  std::string email;
  std::string imap_host;
  std::uint16_t imap_port = 993;
  Encryption encryption = Encryption::Tls;
  std::string username;
  std::string password;
  std::string auth_method = "password";  // "oauth2" (exactly) selects XOAUTH2
  std::optional<std::string> oauth_access_token;
  bool skip_cert_check = false;

  bool uses_oauth2() const { return auth_method == "oauth2"; }
};

// The string XOAUTH2 signs in with, before base64: "user={email}\x01auth=Bearer {token}\x01\x01".
// The account has an access token.
std::string xoauth2_string(const AccountConfig& account);

// Reads an account from its JSON object; throws std::invalid_argument with the reader's message
// ("missing field `imapHost`", "invalid type: string \"993\", expected u16", ...).
AccountConfig read_account_config(const Json& value);

}  // namespace korvanta
