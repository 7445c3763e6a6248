#include "migration/password_env.hpp"

namespace korvanta {
namespace {

void push_password(PasswordEnv& env, const AccountConfig& account, const char* side) {
  if (account.uses_oauth2() && account.oauth_access_token) return;
  env.emplace_back(std::string("IMAPSYNC_PASSWORD") + side, account.password);
}

}  // namespace

PasswordEnv set_password_env(const AccountConfig& source, const AccountConfig& destination) {
  PasswordEnv env;
  push_password(env, source, "1");
  push_password(env, destination, "2");
  return env;
}

}  // namespace korvanta
