#pragma once
// New access tokens for a refresh token, without the browser.
#include <cstdint>
#include <string>
#include <string_view>

#include "accounts/oauth_providers.hpp"
#include "common/expected.hpp"

namespace korvanta {

struct RefreshedToken {
  std::string access_token;
  std::int64_t expires_at = 0;  // seconds since 1970-01-01 00:00:00 UTC
};

// Microsoft's refresh-token grant for an IMAP access token: the Outlook scope first, then the
// Office 365 scope; no client secret is sent. Fails with the second request's transport text, or
// "IMAP token error: {}" when its reply holds no readable, non-empty access token.
Expected<RefreshedToken> refresh_microsoft_token(const OAuthProvider& microsoft, std::string_view refresh_token);

// The refresh for the provider of that key: Google's grant ("Token refresh parse error: {}" for
// a reply without a readable, non-empty token) or Microsoft's ("Token refresh error: {}"
// around its failure). An unknown key or a build without the provider's registration fails
// before any request.
Expected<RefreshedToken> refresh_access_token(const OAuthProviders& providers, std::string_view provider,
                                              std::string_view refresh_token);

}  // namespace korvanta
