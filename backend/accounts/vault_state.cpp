#include "accounts/vault_state.hpp"

#include "accounts/vault_file.hpp"

namespace korvanta {

VaultState::VaultState(std::shared_ptr<Keystore> keystore, std::function<std::filesystem::path()> path)
    : keystore_(std::move(keystore)), path_(std::move(path)) {}

std::function<std::filesystem::path()> VaultState::default_vault_path() { return [] { return vault_path(); }; }

std::string VaultState::broken_text() { return "Vault lock error: poisoned lock: another task failed inside"; }

std::string VaultState::lock_error_text(const Failure& failure) { return "Vault lock error: " + failure.text; }

std::filesystem::path VaultState::lock_path() const { return path().native() + ".lock"; }

bool VaultState::lock_broken() {
  std::lock_guard guard(mutex_);
  return broken_;
}

std::optional<std::string> VaultState::cached_secret() {
  std::lock_guard guard(cache_mutex_);
  return cached_secret_;
}

void VaultState::cache_secret(const std::string& secret) {
  std::lock_guard guard(cache_mutex_);
  cached_secret_ = secret;
}

void VaultState::clear_cached_secret() {
  std::lock_guard guard(cache_mutex_);
  cached_secret_.reset();
}

}  // namespace korvanta
