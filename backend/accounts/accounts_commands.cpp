// The commands of accounts and credentials: browser sign-in and the credential vault.
#include "accounts/accounts_commands.hpp"

#include <fmt/format.h>

#include <functional>

#include "accounts/credentials.hpp"
#include "accounts/oauth_flow.hpp"
#include "accounts/profile_bundle.hpp"
#include "accounts/token_refresh.hpp"
#include "accounts/vault_admin.hpp"
#include "common/errors.hpp"
#include "common/password_length.hpp"

namespace korvanta {
namespace {

// Unwraps the result of a vault function for its command. A failure is thrown as CommandError,
// which run_body lets through unchanged; a value moves into Json, and a success without a value
// becomes null.
template <class T>
Json answer(Expected<T> result) {
  if (!result) throw CommandError(result.error());
  if constexpr (std::is_void_v<T>) {
    return nullptr;
  } else {
    return Json(std::move(*result));
  }
}

// A `master` without a value makes the store use the device key; a given one, even an empty text,
// makes it use the master key.
Json store_credential(CommandContext& ctx, VaultState& vault) {
  auto profile_id = ctx.string_arg("profileId");
  auto key = ctx.string_arg("key");
  auto password = ctx.string_arg("password");
  auto master = ctx.optional_string_arg("masterPassword");
  return answer(store_credential_entry(vault, profile_id, key, password, master));
}

// The presence of `master` selects the key here as well, so a caller has to make the same choice
// as when the password was stored.
Json load_credential(CommandContext& ctx, VaultState& vault) {
  auto profile_id = ctx.string_arg("profileId");
  auto key = ctx.string_arg("key");
  auto master = ctx.optional_string_arg("masterPassword");
  return answer(load_credential_entry(vault, profile_id, key, master));
}

// Needs no master password, because entries are erased by name and never decrypted.
Json delete_profile_credentials(CommandContext& ctx, VaultState& vault) {
  return answer(delete_credential_entries(vault, ctx.string_arg("profileId")));
}

// Does not go through answer(): the result converts to Json directly, so this function has no
// failure branch of its own.
Json check_master_password(CommandContext& ctx, VaultState& vault) {
  return open_vault_with_master(vault, ctx.string_arg("master"));
}

Json get_vault_mode(CommandContext&, VaultState& vault) { return answer(vault_mode(vault)); }

Json reset_vault(CommandContext&, VaultState& vault) { return answer(put_vault_aside(vault)); }

Json export_profiles(CommandContext& ctx, VaultState& vault) {
  auto profiles = ctx.string_arg("profilesJson");
  auto password = ctx.string_arg("password");
  // Runs before export_bundle, so a password of a refused length fails the command before the
  // vault is used.
  if (auto checked = check_password_length(password); !checked) throw CommandError(checked.error());
  return answer(export_bundle(vault, profiles, password));
}

// There is no length check as in export_profiles: the password only has to match the one the
// bundle was written with.
Json import_profiles(CommandContext& ctx, VaultState& vault, const SavedJobIds& saved_jobs) {
  auto bundle = ctx.string_arg("bundleJson");
  auto password = ctx.string_arg("password");
  return answer(import_bundle(vault, saved_jobs, bundle, password));
}

// The vault parameter is unused; it is there so that the function has the signature vault_commands
// expects of a body.
Json read_profile_bundle(CommandContext& ctx, VaultState&) { return answer(read_bundle_file(ctx.path_arg("path"))); }

// A body that ends with an exception of its own fails the command as the worker's abnormal end.
Json run_body(CommandContext& ctx, VaultState& vault, const std::function<Json(CommandContext&, VaultState&)>& body) {
  try {
    return body(ctx, vault);
  } catch (const CommandError&) {
    // Handlers are tried in order, so this one has to stay first: it keeps the text of a failure
    // thrown by answer() free of the "Thread error: " prefix.
    throw;
  } catch (const std::exception& e) {
    // An exception with the description "x" fails the command with "Thread error: x".
    throw CommandError(std::string("Thread error: ") + e.what());
  }
}


// What the blocking body returns; anything it throws fails the command with `text` around the
// description.
template <class Body>
auto guarded(fmt::format_string<const char*> text, Body body) {
  try {
    // A failure held in the returned Expected is no exception, so it passes through without `text`
    // and the caller has to check for it.
    return body();
  } catch (const std::exception& e) {
    // With "OAuth task failed: {}" and the description "x" the command fails with "OAuth task
    // failed: x".
    throw CommandError(fmt::format(text, e.what()));
  }
}

// The arguments are read outside guarded(), so a failure to read one is not reported as a failed
// OAuth task. The same holds for refresh_oauth_token.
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

// The commands keep a reference to `vault`, which therefore has to outlive the returned list;
// `saved_jobs` is copied into the import command.
CommandList vault_commands(VaultState& vault, SavedJobIds saved_jobs) {
  auto entry = [&vault](const char* name, std::function<Json(CommandContext&, VaultState&)> body) {
    // `body` is captured by value because the closure outlives this call of `entry`, while `vault`
    // stays a reference so that the commands share one state.
    return CommandEntry{name, Runs::Task, [&vault, body](CommandContext& ctx) { return run_body(ctx, vault, body); }};
  };
  // Binds the third argument of import_profiles, so that it fits the two-parameter body signature
  // of the other vault commands.
  auto import_into = [saved_jobs](CommandContext& ctx, VaultState& v) { return import_profiles(ctx, v, saved_jobs); };
  return {
      entry("store_credential", store_credential),
      entry("load_credential", load_credential),
      entry("delete_profile_credentials", delete_profile_credentials),
      entry("check_master_password", check_master_password),
      entry("get_vault_mode", get_vault_mode),
      entry("reset_vault", reset_vault),
      entry("export_profiles", export_profiles),
      entry("import_profiles", import_into),
      entry("read_profile_bundle", read_profile_bundle),
  };
}

CommandList oauth_commands() {
  // These go in without run_body: they need no vault, and guarded() already words the exceptions
  // of their blocking calls.
  return {{"start_oauth", Runs::Task, start_oauth}, {"refresh_oauth_token", Runs::Task, refresh_oauth_token}};
}

}  // namespace korvanta
