/*
 * Trades a refresh token for a new access token by posting a form to the provider's token URL.
 * refresh_access_token picks the provider's row and refuses unusable ones before any request;
 * Google then gets one request and Microsoft up to two, one for each scope. Replies pass through
 * refreshed_from, which adds the expiry or a prefixed failure.
 */
#include "accounts/token_refresh.hpp"

#include <fmt/format.h>

#include "accounts/https_client.hpp"
#include "accounts/token_reply.hpp"

namespace korvanta {
namespace {

// Both Microsoft requests use these fields and differ only in the scope.
FormFields microsoft_refresh_fields(const OAuthProvider& microsoft, std::string_view refresh_token,
                                    std::string_view scope) {
  return {{"client_id", microsoft.client_id},
          {"refresh_token", std::string(refresh_token)},
          {"grant_type", "refresh_token"},
          {"scope", std::string(scope)}};
}

// The token of a reply, or the failure "{prefix}: {reader's text}" ("empty access token" for
// an empty one).
Expected<RefreshedToken> refreshed_from(std::string_view body, std::string_view prefix) {
  auto reply = read_token_response(body);
  if (!reply) return Failure(FailureKind::Other, fmt::format("{}: {}", prefix, reply.error()));
  // read_token_response only demands that the member is there, so an empty string gets past it and
  // has to be caught here.
  if (reply->access_token.empty()) return Failure(FailureKind::Other, fmt::format("{}: empty access token", prefix));
  return RefreshedToken{reply->access_token, token_expiry(reply->expires_in)};
}

Expected<RefreshedToken> refresh_google_token(const OAuthProvider& google, std::string_view refresh_token) {
  auto body = post_form(google.token_url, {{"client_id", google.client_id},
                                           {"client_secret", google.client_secret},
                                           {"refresh_token", std::string(refresh_token)},
                                           {"grant_type", "refresh_token"}});
  // A transport failure keeps its own kind and text; only a reply that was received gets the parse
  // prefix.
  if (!body) return body.failure();
  return refreshed_from(*body, "Token refresh parse error");
}

}  // namespace

Expected<RefreshedToken> refresh_microsoft_token(const OAuthProvider& microsoft, std::string_view refresh_token) {
  auto first = post_form(microsoft.token_url, microsoft_refresh_fields(microsoft, refresh_token, kMicrosoftImapScopes[0]));
  // Either kind of failure, no reply or a reply without a usable token, leads to the second scope,
  // and the first error is dropped. If the first request times out and the second is refused, the
  // caller sees only the refusal.
  if (first) {
    auto token = refreshed_from(*first, "IMAP token error");
    if (token) return token;
  }
  auto second = post_form(microsoft.token_url, microsoft_refresh_fields(microsoft, refresh_token, kMicrosoftImapScopes[1]));
  if (!second) return second.failure();
  return refreshed_from(*second, "IMAP token error");
}

Expected<RefreshedToken> refresh_access_token(const OAuthProviders& providers, std::string_view provider,
                                              std::string_view refresh_token) {
  const OAuthProvider* row = providers.find(provider);
  if (!row) return Failure(FailureKind::Other, unknown_provider_text(provider));
  if (!has_registration(*row)) return Failure(FailureKind::Other, no_registration_text(*row));
  if (row->kind == OAuthKind::Google) return refresh_google_token(*row, refresh_token);
  auto token = refresh_microsoft_token(*row, refresh_token);
  // The prefixes add up, as in "Token refresh error: IMAP token error: empty access token", and
  // the kind becomes Other whatever it was before.
  if (!token) return Failure(FailureKind::Other, fmt::format("Token refresh error: {}", token.error()));
  return token;
}

}  // namespace korvanta
