#pragma once
// The browser sign-in: the authorization-code grant with PKCE (S256) over a loopback redirect,
// the code exchange, the user's address and, for Microsoft, the IMAP access token. Nothing is
// stored; the result goes to the page.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "accounts/oauth_providers.hpp"
#include "common/expected.hpp"
#include "common/json.hpp"

namespace korvanta {

// What the page receives, members in this order.
struct OAuthResult {
  std::string email;
  std::string access_token;
  std::string refresh_token;  // empty when the provider sent none
  std::int64_t expires_at = 0;
  std::string provider;
};
Json to_json(const OAuthResult& result);

// Opens the authorization address in the browser; throws std::runtime_error with the reason.
using BrowserOpener = std::function<void(const std::string& url)>;

// The whole sign-in with these providers and this browser, on the calling thread.
Expected<OAuthResult> run_oauth_flow_with(const OAuthProviders& providers, const BrowserOpener& open_browser,
                                          std::string_view provider, std::string_view locale);
// The same with the built-in providers and the desktop's default handler for web addresses.
Expected<OAuthResult> run_oauth_flow(std::string_view provider, std::string_view locale);

// The provider's authorization address for one sign-in.
std::string authorization_url(const OAuthProvider& provider, std::string_view redirect_uri, std::string_view state,
                              std::string_view challenge);

// The address among the claims of a JWT access token ("email", else "preferred_username", else
// "upn": the first that occurs, and only when it is a text), or "".
std::string email_from_token_claims(std::string_view access_token);

// Microsoft's address for the token: Graph's `mail`, else `userPrincipalName`, else "" (also
// for a reply that does not read); the token's claims when Graph cannot be reached.
std::string microsoft_user_email(const OAuthProvider& microsoft, std::string_view access_token);

}  // namespace korvanta
