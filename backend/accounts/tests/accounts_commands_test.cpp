#include "accounts/accounts_commands.hpp"

#include <gtest/gtest.h>

#include "accounts/tests/vault_fixture.hpp"

namespace korvanta {
namespace {

using testing::VaultHome;

// The command's answer: its result, or "error: " and its text.
std::string call(const CommandList& commands, const std::string& name, Json args) {
  for (const auto& entry : commands) {
    if (entry.name != name) continue;
    CommandContext ctx("main", std::move(args));
    try {
      return entry.body(ctx).dump();
    } catch (const CommandError& e) {
      return std::string("error: ") + e.what();
    }
  }
  return "no such command";
}

TEST(VaultCommands, AnExceptionEndsTheCommandAndBreaksTheLock) {
  VaultHome home;
  CommandList commands = vault_commands(home.state, home.saved_jobs());
  Json store = {{"profileId", "p"}, {"key", "source"}, {"password", "pw"}, {"masterPassword", nullptr}};
  home.keystore->throws = true;
  EXPECT_EQ(call(commands, "store_credential", store), "error: Thread error: keystore blew up");
  home.keystore->throws = false;
  EXPECT_TRUE(call(commands, "store_credential", store).starts_with("error: Vault lock error: "));
  EXPECT_TRUE(call(commands, "reset_vault", Json::object()).starts_with("error: Vault lock error: "));
  EXPECT_EQ(call(commands, "check_master_password", {{"master", "m"}}), "false");
  EXPECT_EQ(call(commands, "get_vault_mode", Json::object()), "\"\"");
}

TEST(VaultCommands, ExportPasswordLengthIsCheckedBeforeTheVault) {
  VaultHome home;
  CommandList commands = vault_commands(home.state, home.saved_jobs());
  EXPECT_EQ(call(commands, "export_profiles", {{"profilesJson", "[]"}, {"password", "1234567"}}),
            "error: The password must have at least 8 characters.");
  EXPECT_EQ(call(commands, "export_profiles", {{"profilesJson", "[]"}, {"password", "🔑🔑🔑🔑🔑🔑🔑"}}),
            "error: The password must have at least 8 characters.");
  EXPECT_EQ(home.keystore->reads, 0);
  EXPECT_FALSE(entry_exists(home.path()));
  std::string bundle = call(commands, "export_profiles", {{"profilesJson", "[]"}, {"password", "🔑🔑🔑🔑🔑🔑🔑🔑"}});
  ASSERT_TRUE(bundle.starts_with("\"{")) << bundle;
  EXPECT_EQ(call(commands, "import_profiles", {{"bundleJson", Json::parse(bundle)}, {"password", "🔑🔑🔑🔑🔑🔑🔑🔑"}}),
            "\"[]\"");
}

}  // namespace
}  // namespace korvanta
