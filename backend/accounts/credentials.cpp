/*
 * Stores, loads and deletes single passwords in the vault file. Each operation reads the file
 * afresh inside state.locked, so that no other holder of that lock can change it between the load
 * and the save. A step that fails returns before save_vault, which leaves the changes made to the
 * loaded vault unsaved.
 */
#include "accounts/credentials.hpp"

#include "accounts/vault_keys.hpp"
#include "common/unicode_text.hpp"

namespace korvanta {
namespace {

// The key a store writes with, setting the vault's mode to match.
Expected<VaultKey> store_key(VaultState& state, Vault& vault, const std::optional<std::string>& master) {
  // The version and mode are set on the loaded vault only; they reach the file when
  // store_credential_entry saves it together with the new entry.
  vault.kdf_version = 2;
  if (!master) {
    vault.mode = "device";
    return vault_device_key(state, vault);
  }
  vault.mode = "master";
  return derive_key(*master, ensure_vault_salt(vault));
}

// Leaves the mode alone, unlike store_key, and takes the salt as it was loaded: a different salt
// would derive a different key.
Expected<VaultKey> read_key(VaultState& state, Vault& vault, const std::optional<std::string>& master) {
  if (!master) return vault_key_for_read(state, vault);
  return derive_key(*master, vault.salt);
}

}  // namespace

Expected<void> store_credential_entry(VaultState& state, const std::string& profile_id, const std::string& key,
                                      const std::string& password, const std::optional<std::string>& master) {
  return state.locked([&]() -> Expected<void> {
    auto vault = load_vault(state.path());
    if (!vault) return vault.failure();
    auto vault_key = store_key(state, *vault, master);
    if (!vault_key) return vault_key.failure();
    auto entry = encrypt_entry(*vault_key, password);
    if (!entry) return entry.failure();
    // Replaces an earlier password under the same id and key; id "p1" with key "source" is the
    // entry "p1_source".
    vault->entries[entry_key(profile_id, key)] = std::move(*entry);
    return save_vault(state.path(), *vault);
  });
}

Expected<std::string> load_credential_entry(VaultState& state, const std::string& profile_id, const std::string& key,
                                            const std::optional<std::string>& master) {
  return state.locked([&]() -> Expected<std::string> {
    auto vault = load_vault(state.path());
    if (!vault) return vault.failure();
    // Checked before a key is made, with or without a master password, since read_key derives the
    // master key from this salt.
    if (vault->salt.empty()) return Failure(FailureKind::Other, "No vault found.");
    auto vault_key = read_key(state, *vault, master);
    if (!vault_key) return vault_key.failure();
    auto found = vault->entries.find(entry_key(profile_id, key));
    if (found == vault->entries.end()) return Failure(FailureKind::Other, "Password not found.");
    return decrypt_entry(*vault_key, found->second);
  });
}

Expected<void> delete_credential_entries(VaultState& state, const std::string& profile_id) {
  // Trimming serves only this test; the entries are erased under the id exactly as given.
  if (trim_unicode_white_space(profile_id).empty())
    return Failure(FailureKind::InvalidInput, "A profile id is required to delete credentials.");
  return state.locked([&]() -> Expected<void> {
    auto vault = load_vault(state.path());
    if (!vault) return vault.failure();
    // Erasing an absent entry does nothing, so a job with one stored password or none is deleted
    // without a failure.
    for (const char* side : kCredentialSides) vault->entries.erase(entry_key(profile_id, side));
    return save_vault(state.path(), *vault);
  });
}

}  // namespace korvanta
