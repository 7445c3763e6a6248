#include "accounts/vault_keys.hpp"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "common/failure_codes.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

std::string user_name() {
  for (const char* name : {"USER", "USERNAME"}) {
    const char* value = std::getenv(name);
    if (value && is_valid_utf8(value)) return value;
  }
  return "unknown-user";
}

std::string host_name() {
  char buffer[HOST_NAME_MAX + 1] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0) return "unknown-host";
  return utf8_lossy(buffer);
}

bool in_keystore(const std::string& device_secret) {
  return device_secret == "keyring" || device_secret == "keyring-v2";
}

// The device secret of a converted vault: the two keystore entries in the order its
// `device_secret` gives, read anew for every operation under the vault lock, since another process
// may have reset the vault and the keystore's secret since the last one.
Expected<std::string> stored_device_secret(VaultState& state, const std::string& device_secret) {
  bool v2 = device_secret == "keyring-v2";
  for (const char* entry : {v2 ? kDeviceSecretEntryV2 : kDeviceSecretEntry, v2 ? kDeviceSecretEntry : kDeviceSecretEntryV2}) {
    auto secret = state.keystore().read(entry);
    if (!secret) return secret.failure();
    if (*secret) return **secret;
  }
  return Failure(FailureKind::VaultUnavailable, std::string(kKeystoreMissingDetail));
}

// The device secret for a conversion: the keystore's, or a new one written there.
Expected<std::string> conversion_device_secret(VaultState& state) {
  auto existing = state.keystore().read(kDeviceSecretEntry);
  if (!existing) return existing.failure();
  if (*existing) return **existing;
  std::string secret = random_hex(32);
  if (auto written = state.keystore().write(kDeviceSecretEntry, secret); !written) return written.failure();
  return secret;
}

// Entries under the machine-identity key, encrypted again under the device key.
Expected<std::map<std::string, EncryptedEntry>> reencrypted(const Vault& vault, const VaultKey& from,
                                                            const VaultKey& to) {
  std::map<std::string, EncryptedEntry> out;
  for (const auto& [key, entry] : vault.entries) {
    auto plain = decrypt_entry(from, entry);
    if (!plain) return plain.failure();
    auto again = encrypt_entry(to, *plain);
    if (!again) return again.failure();
    out.emplace(key, std::move(*again));
  }
  return out;
}

Expected<VaultKey> convert_vault(VaultState& state, Vault& vault, const std::string& salt) {
  auto identity_key = derive_key(machine_identity(), salt);
  if (!identity_key) return identity_key.failure();
  auto secret = conversion_device_secret(state);
  if (!secret) return secret.failure();
  auto device_key = derive_key(*secret, salt);
  if (!device_key) return device_key.failure();
  Vault copy = vault;
  if (copy.mode != "master") {
    auto entries = reencrypted(vault, *identity_key, *device_key);
    if (!entries) return entries.failure();
    copy.entries = std::move(*entries);
  }
  copy.device_secret = "keyring";
  if (auto saved = save_vault(state.path(), copy); !saved) return saved.failure();
  vault = std::move(copy);
  return device_key;
}

}  // namespace

std::string machine_identity() { return user_name() + "@" + host_name() + "_linux"; }

std::string ensure_vault_salt(Vault& vault) {
  if (vault.salt.empty()) vault.salt = random_hex(16);
  return vault.salt;
}

Expected<VaultKey> vault_device_key(VaultState& state, Vault& vault) {
  std::string salt = ensure_vault_salt(vault);
  if (!in_keystore(vault.device_secret)) return convert_vault(state, vault, salt);
  auto secret = stored_device_secret(state, vault.device_secret);
  if (!secret) return secret.failure();
  return derive_key(*secret, salt);
}

Expected<VaultKey> vault_key_for_read(VaultState& state, Vault& vault) {
  bool unconverted = vault.device_secret.empty();
  auto key = vault_device_key(state, vault);
  if (key || !unconverted) return key;
  return derive_key(machine_identity(), ensure_vault_salt(vault));
}

}  // namespace korvanta
