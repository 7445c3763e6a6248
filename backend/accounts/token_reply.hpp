#pragma once
// What the providers' token and user-information endpoints answer, and the expiry of a token.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace korvanta {

// A token endpoint's reply; other members are skipped.
struct TokenResponse {
  std::string access_token;
  std::optional<std::string> refresh_token;
  std::optional<std::int64_t> expires_in;
};

// Reads the reply as one JSON object: `access_token` a required text, `refresh_token` a text or
// null, `expires_in` a signed 64-bit integer or null; a member named twice or anything after the
// object makes it unreadable. The failure's text is the reader's description.
Expected<TokenResponse> read_token_response(std::string_view body);

// "Token parse error: {refusal}", with " (the server answered: {code})" after it when the body
// is JSON whose "error" is a short plain code (at most 64 letters, digits, blanks, - and _).
std::string parse_token_reply(std::string_view refusal, std::string_view body);

// The whole seconds since 1970-01-01 00:00:00 UTC.
std::int64_t unix_time_now();

// The expiry of a token read now: unix_time_now() plus `expires_in`, or plus 3600 without it.
std::int64_t token_expiry(const std::optional<std::int64_t>& expires_in);

// Google's user information: the required text `email`.
Expected<std::string> read_google_email(std::string_view body);

// Microsoft Graph's user: `mail` and `userPrincipalName`, each a text or null.
struct MsUserInfo {
  std::optional<std::string> mail;
  std::optional<std::string> user_principal_name;
};
Expected<MsUserInfo> read_ms_user_info(std::string_view body);

}  // namespace korvanta
