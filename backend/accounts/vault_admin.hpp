#pragma once
// The vault as a whole: whether a master password opens it, its mode, and putting it aside.
#include <string>

#include "accounts/vault_state.hpp"

namespace korvanta {

// True when the vault is in master mode and its first entry opens under the master key; every
// problem answers false. Never writes.
bool open_vault_with_master(VaultState& state, const std::string& master);

// The vault's mode ("" without a vault file). Goes on without the lock when it is broken.
Expected<std::string> vault_mode(VaultState& state);

// Renames "vault.enc" to "vault.enc.bad-<local stamp>" (with "-2", "-3", … when taken) and empties
// the device-secret cache. Without a vault file nothing happens.
Expected<void> put_vault_aside(VaultState& state);

}  // namespace korvanta
