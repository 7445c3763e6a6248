/*
 * Runs a browser sign-in in one pass: it checks the provider's row, makes the verifier, challenge
 * and state, opens the listener, sends the browser to the authorization address, waits for the
 * code and trades it for tokens. Google's and Microsoft's endings then differ in how they find the
 * user's address and which access token they return. One SignIn carries the values the steps share
 * and must be complete before the browser opens. A failed step ends the flow with its failure,
 * except that Microsoft's address lookup falls back to the token's claims or an empty address.
 */
#include "accounts/oauth_flow.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "accounts/https_client.hpp"
#include "accounts/loopback_listener.hpp"
#include "accounts/pkce.hpp"
#include "accounts/token_refresh.hpp"
#include "accounts/token_reply.hpp"
#include "common/base64.hpp"
#include "common/default_handler.hpp"

namespace korvanta {
namespace {

// The challenge goes out with the authorization address and the verifier only with the code, so
// the provider can hash the second and compare it with the first. All four values must stay
// unchanged between those two steps.
struct SignIn {
  std::string verifier;
  std::string challenge;
  std::string state;
  std::string redirect_uri;
};

FormFields code_exchange_fields(const OAuthProvider& provider, const SignIn& sign_in, const std::string& code) {
  FormFields fields = {{"client_id", provider.client_id}};
  // For Microsoft the field is left out altogether, not sent empty.
  if (provider.kind == OAuthKind::Google) fields.emplace_back("client_secret", provider.client_secret);
  fields.emplace_back("code", code);
  fields.emplace_back("code_verifier", sign_in.verifier);
  fields.emplace_back("grant_type", "authorization_code");
  // The provider compares this with the redirect address of the authorization request, port
  // included, and refuses the code when they differ.
  fields.emplace_back("redirect_uri", sign_in.redirect_uri);
  return fields;
}

Expected<TokenResponse> exchange_code(const OAuthProvider& provider, const SignIn& sign_in, const std::string& code) {
  auto body = post_form(provider.token_url, code_exchange_fields(provider, sign_in, code));
  if (!body) return body.failure();
  auto reply = read_token_response(*body);
  if (!reply) return Failure(FailureKind::Other, parse_token_reply(reply.error(), *body));
  return reply;
}

// An empty access token is refused before a request is made with it. A user-info reply without a
// readable address fails the sign-in, while a missing refresh token only becomes an empty string.
Expected<OAuthResult> finish_google(const OAuthProvider& google, const TokenResponse& tokens) {
  if (tokens.access_token.empty()) return Failure(FailureKind::Other, "Token parse error: empty access token");
  std::int64_t expires_at = token_expiry(tokens.expires_in);
  auto body = fetch_user_info(google.userinfo_url, tokens.access_token);
  if (!body) return body.failure();
  auto email = read_google_email(*body);
  if (!email) return Failure(FailureKind::Other, fmt::format("Userinfo parse error: {}", email.error()));
  return OAuthResult{*email, tokens.access_token, tokens.refresh_token.value_or(""), expires_at, google.key};
}

// The access token from the code exchange serves only to look up the address. The refresh token is
// then traded for a second access token, and that one goes into the result with its own expiry.
Expected<OAuthResult> finish_microsoft(const OAuthProvider& microsoft, const TokenResponse& tokens) {
  std::string refresh_token = tokens.refresh_token.value_or("");
  std::string email = microsoft_user_email(microsoft, tokens.access_token);
  auto imap = refresh_microsoft_token(microsoft, refresh_token);
  if (!imap) return imap.failure();
  return OAuthResult{email, imap->access_token, refresh_token, imap->expires_at, microsoft.key};
}

// The name localhost may take a browser to [::1] as well as to 127.0.0.1: the sign-in holds both.
LoopbackAddresses redirect_addresses(const OAuthProvider& provider) {
  return provider.redirect_host == "localhost" ? LoopbackAddresses::Ipv4AndIpv6 : LoopbackAddresses::Ipv4;
}

// The flow from the open listener on; the listener is closed by the caller when this returns.
Expected<OAuthResult> sign_in_through(const OAuthProvider& provider, const BrowserOpener& open_browser,
                                      const LoopbackListener& listener, const SignIn& sign_in, std::string_view locale) {
  // Only std::runtime_error, the type BrowserOpener is declared to throw, becomes a failure here.
  // Without a browser no redirect will come, so the flow ends before the wait.
  try {
    open_browser(authorization_url(provider, sign_in.redirect_uri, sign_in.state, sign_in.challenge));
  } catch (const std::runtime_error& e) {
    return Failure(FailureKind::Other, fmt::format("Failed to open browser: {}", e.what()));
  }
  // The sockets have been listening since before the browser opened, so a redirect that arrives
  // ahead of this call waits in the backlog.
  auto code = wait_for_oauth_redirect(listener, sign_in.state, locale);
  if (!code) return code.failure();
  auto tokens = exchange_code(provider, sign_in, *code);
  if (!tokens) return tokens.failure();
  return provider.kind == OAuthKind::Google ? finish_google(provider, *tokens) : finish_microsoft(provider, *tokens);
}

}  // namespace

Json to_json(const OAuthResult& r) {
  return Json{{"email", r.email},
              {"accessToken", r.access_token},
              {"refreshToken", r.refresh_token},
              {"expiresAt", r.expires_at},
              {"provider", r.provider}};
}

std::string authorization_url(const OAuthProvider& provider, std::string_view redirect_uri, std::string_view state,
                              std::string_view challenge) {
  // extra_parameters goes in as it stands, so a row must hold it already encoded and joined with
  // &. The authorize_url must carry no query of its own, since the ? is added here.
  return fmt::format(
      "{}?client_id={}&redirect_uri={}&response_type=code&scope={}&state={}&code_challenge={}"
      "&code_challenge_method=S256&{}",
      provider.authorize_url, url_encode(provider.client_id), url_encode(redirect_uri), url_encode(provider.scope),
      url_encode(state), url_encode(challenge), provider.extra_parameters);
}

Expected<OAuthResult> run_oauth_flow_with(const OAuthProviders& providers, const BrowserOpener& open_browser,
                                          std::string_view provider_key, std::string_view locale) {
  const OAuthProvider* provider = providers.find(provider_key);
  if (!provider) return Failure(FailureKind::Other, unknown_provider_text(provider_key));
  // Both checks come before the listener and the browser, so a provider that cannot be used opens
  // neither.
  if (!has_registration(*provider)) return Failure(FailureKind::Other, no_registration_text(*provider));
  SignIn sign_in;
  // PKCE allows a verifier of 43 to 128 characters.
  sign_in.verifier = random_alphanumeric(64);
  sign_in.challenge = pkce_challenge(sign_in.verifier);
  sign_in.state = random_alphanumeric(32);
  auto listener = bind_loopback_listener(redirect_addresses(*provider));
  if (!listener) return Failure(FailureKind::Other, fmt::format("Failed to bind localhost: {}", listener.failure().text));
  sign_in.redirect_uri = fmt::format("http://{}:{}", provider->redirect_host, listener->port());
  return sign_in_through(*provider, open_browser, *listener, sign_in, locale);
}

Expected<OAuthResult> run_oauth_flow(std::string_view provider, std::string_view locale) {
  return run_oauth_flow_with(built_in_providers(), open_with_default_handler, provider, locale);
}

std::string email_from_token_claims(std::string_view access_token) {
  auto dot = access_token.find('.');
  if (dot == std::string_view::npos) return "";
  std::string_view rest = access_token.substr(dot + 1);
  std::string payload(rest.substr(0, rest.find('.')));
  // Restores the padding that base64url leaves out: 42 characters leave remainder 2 and get two
  // signs, 43 leave 3 and get one, both ending at 44. After the first line has added its two the
  // remainder is 0, so the second adds nothing.
  if (payload.size() % 4 == 2) payload += "==";
  if (payload.size() % 4 == 3) payload += "=";
  std::replace(payload.begin(), payload.end(), '-', '+');
  std::replace(payload.begin(), payload.end(), '_', '/');
  auto bytes = base64_decode(payload);
  if (!bytes) return "";
  // The false turns parse exceptions off; text that is not JSON comes back as a discarded value.
  Json claims = Json::parse(*bytes, nullptr, false);
  if (claims.is_discarded() || !claims.is_object()) return "";
  // Presence decides: with a null email and a usable upn the result is empty, and upn is not
  // tried.
  for (const char* name : {"email", "preferred_username", "upn"}) {
    auto it = claims.find(name);
    if (it != claims.end()) return it->is_string() ? it->get<std::string>() : "";
  }
  return "";
}

// An empty result is not a failure: finish_microsoft passes it on as the address.
std::string microsoft_user_email(const OAuthProvider& microsoft, std::string_view access_token) {
  auto body = fetch_user_info(microsoft.userinfo_url, access_token);
  if (!body) return email_from_token_claims(access_token);
  auto info = read_ms_user_info(*body);
  if (!info) return "";
  if (info->mail) return *info->mail;
  return info->user_principal_name.value_or("");
}

}  // namespace korvanta
