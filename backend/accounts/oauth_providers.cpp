/*
 * Holds the fixed table of sign-in providers with the checks and texts around it. A sign-in finds
 * its row by key, asks whether the row has a registration and then takes endpoints, scopes and
 * redirect host from it, while OAuthKind selects the steps that differ in code.
 */
#include "accounts/oauth_providers.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace korvanta {

// The pointer leads into rows, so it holds only while that vector lives unchanged; the built-in
// table is a constant static and lasts for the whole run.
const OAuthProvider* OAuthProviders::find(std::string_view key) const {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const OAuthProvider& p) { return p.key == key; });
  return it == rows.end() ? nullptr : &*it;
}

const OAuthProviders& built_in_providers() {
  // The registrations come from the build's cache entries (README, "Browser sign-in").
  static const OAuthProviders providers{{
      {"google", OAuthKind::Google, "https://accounts.google.com/o/oauth2/v2/auth",
       "https://oauth2.googleapis.com/token", "https://www.googleapis.com/oauth2/v2/userinfo",
       "https://mail.google.com/ email profile", "127.0.0.1", "access_type=offline&prompt=consent",
       KORVANTA_GOOGLE_CLIENT_ID, KORVANTA_GOOGLE_CLIENT_SECRET},
      {"microsoft", OAuthKind::Microsoft, "https://login.microsoftonline.com/common/oauth2/v2.0/authorize",
       "https://login.microsoftonline.com/common/oauth2/v2.0/token", "https://graph.microsoft.com/v1.0/me",
       "https://graph.microsoft.com/IMAP.AccessAsUser.All https://graph.microsoft.com/User.Read offline_access",
       "localhost", "prompt=select_account", KORVANTA_MICROSOFT_CLIENT_ID, ""},
  }};
  return providers;
}

bool has_registration(const OAuthProvider& provider) {
  if (provider.client_id.empty()) return false;
  // Microsoft's built-in row has an empty secret and passes on its identifier alone.
  return provider.kind != OAuthKind::Google || !provider.client_secret.empty();
}

std::string no_registration_text(const OAuthProvider& provider) {
  return fmt::format("Browser sign-in is not available in this build (no client registration for {}).", provider.key);
}

std::string unknown_provider_text(std::string_view key) { return fmt::format("Unknown OAuth provider: {}", key); }

}  // namespace korvanta
