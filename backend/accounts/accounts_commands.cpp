// The commands of accounts and credentials.
#include "accounts/accounts_commands.hpp"

#include <fmt/format.h>

#include "accounts/oauth_flow.hpp"
#include "accounts/token_refresh.hpp"
#include "common/errors.hpp"

namespace korvanta {
namespace {

Json start_oauth(CommandContext& ctx) {
  std::string provider = ctx.string_arg("provider");
  std::string locale = ctx.string_arg("locale");
  Expected<OAuthResult> result = Failure("");
  try {
    result = run_oauth_flow(provider, locale);
  } catch (const std::exception& e) {
    throw CommandError(fmt::format("OAuth task failed: {}", e.what()));
  }
  if (!result) throw CommandError(result.error());
  return to_json(*result);
}

Json refresh_oauth_token(CommandContext& ctx) {
  std::string provider = ctx.string_arg("provider");
  std::string refresh_token = ctx.string_arg("refreshToken");
  Expected<RefreshedToken> token = Failure("");
  try {
    token = refresh_access_token(built_in_providers(), provider, refresh_token);
  } catch (const std::exception& e) {
    throw CommandError(fmt::format("Token refresh task failed: {}", e.what()));
  }
  if (!token) throw CommandError(token.error());
  return Json{{"accessToken", token->access_token}, {"expiresAt", token->expires_at}};
}

}  // namespace

CommandList oauth_commands() {
  return {{"start_oauth", Runs::Task, start_oauth}, {"refresh_oauth_token", Runs::Task, refresh_oauth_token}};
}

}  // namespace korvanta
