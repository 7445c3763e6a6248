/*
 * Turns the JSON object of an account into an AccountConfig, and builds the sign-in string for
 * XOAUTH2 from one. The record reader hands the value of a key to a small callback, which checks
 * it and writes it into the account under construction; a value the checks here refuse ends the
 * read with an exception, so no half-read account is returned. Reading an encryption compares with
 * the same texts that encryption_text gives out, so the two directions cannot drift apart.
 */
#include "mail/account_config.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "common/record_reader.hpp"

namespace korvanta {

std::string_view encryption_text(Encryption encryption) {
  switch (encryption) {
    case Encryption::Tls:
      return "SSL/TLS";
    case Encryption::StartTls:
      return "STARTTLS";
    case Encryption::None:
      return "None";
  }
  // Reached just for a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new one is not handled.
  return "None";
}

namespace {

// A password or token of the wrong type is named by its type only, so the error text never
// carries the secret.
std::string read_secret(const Json& v) {
  if (!v.is_string()) {
    std::string_view kind = v.is_array() ? "sequence" : v.is_object() ? "map" : v.is_number() ? "number" : v.type_name();
    throw std::invalid_argument(fmt::format("invalid type: {}, expected a string", kind));
  }
  return v.get<std::string>();
}

std::uint16_t read_port(const Json& v) {
  if (v.is_number_unsigned() || v.is_number_integer()) {
    // The range is checked before the narrowing cast, which would otherwise turn 70000 into 4464.
    // A negative number is caught by the signed branch; 0 passes.
    bool in_range = v.is_number_unsigned() ? v.get<std::uint64_t>() <= 65535
                                           : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 65535;
    if (!in_range) throw std::invalid_argument(fmt::format("invalid value: {}, expected u16", json_value_text(v)));
    return static_cast<std::uint16_t>(v.get<std::uint64_t>());
  }
  invalid_type(v, "u16");
}

// Only the three securities the account form offers are accepted: any other text used to mean a
// plain connection, which would send the password in clear.
Encryption read_encryption(const Json& v) {
  std::string text = read_text(v);
  for (Encryption e : {Encryption::Tls, Encryption::StartTls, Encryption::None})
    if (text == encryption_text(e)) return e;
  throw std::invalid_argument(fmt::format(
      "invalid value: {}, expected the encryption \"SSL/TLS\", \"STARTTLS\" or \"None\"", json_value_text(v)));
}

}  // namespace

std::string xoauth2_string(const AccountConfig& account) {
  // The literal is split after \x01 because a hex escape takes in all hex digits that follow:
  // "\x01auth" would begin with the character 0x1a. The token is dereferenced unchecked, so it
  // must be set.
  return "user=" + account.email + "\x01" + "auth=Bearer " + *account.oauth_access_token + "\x01\x01";
}

AccountConfig read_account_config(const Json& value) {
  AccountConfig account;
  auto text = [](std::string& field) { return [&field](const Json& v) { field = read_text(v); }; };
  // The second list names the keys that must be present, the password even for an OAuth2 account.
  // The other three keep the defaults of AccountConfig when absent.
  read_record(value, "AccountConfig",
              {{"email", text(account.email)},
               {"imapHost", text(account.imap_host)},
               {"imapPort", [&](const Json& v) { account.imap_port = read_port(v); }},
               {"encryption", [&](const Json& v) { account.encryption = read_encryption(v); }},
               {"username", text(account.username)},
               {"password", [&](const Json& v) { account.password = read_secret(v); }},
               {"authMethod", text(account.auth_method)},
               {"oauthAccessToken",
                [&](const Json& v) {
                  // A null token leaves the optional empty, just as a missing key does.
                  if (!v.is_null()) account.oauth_access_token = read_secret(v);
                }},
               {"skipCertCheck", [&](const Json& v) { account.skip_cert_check = read_bool(v); }}},
              {"email", "imapHost", "imapPort", "encryption", "username", "password"});
  return account;
}

}  // namespace korvanta
