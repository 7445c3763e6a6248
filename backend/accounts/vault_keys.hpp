#pragma once
// The keys of the vault: the device key from the keystore's device secret (converting a vault
// still keyed by the machine identity on the way), and the key with which entries are read.
#include <string>

#include "accounts/vault_crypto.hpp"
#include "accounts/vault_file.hpp"
#include "accounts/vault_state.hpp"

namespace korvanta {

inline constexpr const char* kDeviceSecretEntry = "vault-device-secret";
inline constexpr const char* kDeviceSecretEntryV2 = "vault-device-secret-v2";

// "user@host_linux" from USER (else USERNAME, else "unknown-user") and the host name (else
// "unknown-host"): the secret of the key of vaults not converted yet.
std::string machine_identity();

// The vault's salt, made first (in memory) when it is empty.
std::string ensure_vault_salt(Vault& vault);

// The device key. A vault not converted yet is converted and saved first (its entries under the
// machine-identity key encrypted again under the device key), creating the device secret in the
// keystore when it has none; `vault` is then the saved vault. Holds no lock; the caller holds
// the vault lock.
Expected<VaultKey> vault_device_key(VaultState& state, Vault& vault);

// The key for reading entries: the device key, or the machine-identity key when a vault not
// converted yet cannot be converted.
Expected<VaultKey> vault_key_for_read(VaultState& state, Vault& vault);

}  // namespace korvanta
