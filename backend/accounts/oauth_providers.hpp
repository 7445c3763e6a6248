#pragma once
// The two sign-in providers: their endpoints, scopes, redirect form and this build's client
// registration with each.
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

enum class OAuthKind { Google, Microsoft };

struct OAuthProvider {
  std::string key;  // "google", "microsoft"
  OAuthKind kind;
  std::string authorize_url;
  std::string token_url;
  std::string userinfo_url;
  std::string scope;
  std::string redirect_host;  // "127.0.0.1" or "localhost"
  std::string extra_parameters;
  std::string client_id;
  std::string client_secret;  // sent in the token exchange only when the provider takes one
};

// The scopes of Microsoft's IMAP access token, in the order they are asked for.
inline constexpr std::string_view kMicrosoftImapScopes[] = {
    "https://outlook.office.com/IMAP.AccessAsUser.All offline_access",
    "https://outlook.office365.com/IMAP.AccessAsUser.All offline_access",
};

struct OAuthProviders {
  std::vector<OAuthProvider> rows;

  // The row of that key, compared exactly, or null.
  const OAuthProvider* find(std::string_view key) const;
};

// Google's and Microsoft's rows with the registrations this build was configured with.
const OAuthProviders& built_in_providers();

// Whether the build carries the provider's client registration (Google: identifier and secret).
bool has_registration(const OAuthProvider& provider);

// "Browser sign-in is not available in this build (no client registration for {key})."
std::string no_registration_text(const OAuthProvider& provider);

// "Unknown OAuth provider: {key}".
std::string unknown_provider_text(std::string_view key);

}  // namespace korvanta
