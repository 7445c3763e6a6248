// The commands of accounts and credentials.
#include "accounts/accounts_commands.hpp"

#include <fmt/format.h>

#include "accounts/oauth_flow.hpp"
#include "accounts/token_refresh.hpp"
#include "common/errors.hpp"

namespace korvanta {
namespace {

// What the blocking body returns; anything it throws fails the command with `text` around the
// description.
template <class Body>
auto guarded(fmt::format_string<const char*> text, Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    throw CommandError(fmt::format(text, e.what()));
  }
}

Json start_oauth(CommandContext& ctx) {
  std::string provider = ctx.string_arg("provider");
  std::string locale = ctx.string_arg("locale");
  auto result = guarded("OAuth task failed: {}", [&] { return run_oauth_flow(provider, locale); });
  if (!result) throw CommandError(result.error());
  return to_json(*result);
}

Json refresh_oauth_token(CommandContext& ctx) {
  std::string provider = ctx.string_arg("provider");
  std::string refresh_token = ctx.string_arg("refreshToken");
  auto token = guarded("Token refresh task failed: {}",
                       [&] { return refresh_access_token(built_in_providers(), provider, refresh_token); });
  if (!token) throw CommandError(token.error());
  return Json{{"accessToken", token->access_token}, {"expiresAt", token->expires_at}};
}

}  // namespace

CommandList oauth_commands() {
  return {{"start_oauth", Runs::Task, start_oauth}, {"refresh_oauth_token", Runs::Task, refresh_oauth_token}};
}

}  // namespace korvanta
