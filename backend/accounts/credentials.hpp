#pragma once
// The saved jobs' passwords in the vault: store one, load one, delete all of one saved job.
// Each call loads, changes and saves the vault under the vault lock.
#include <optional>
#include <string>

#include "accounts/vault_state.hpp"

namespace korvanta {

// Stores the password under the device key, or under the master key of `master` (any text, the
// empty one included), which then becomes the vault's mode.
Expected<void> store_credential_entry(VaultState& state, const std::string& profile_id, const std::string& key,
                                      const std::string& password, const std::optional<std::string>& master);

Expected<std::string> load_credential_entry(VaultState& state, const std::string& profile_id, const std::string& key,
                                            const std::optional<std::string>& master);

// Removes every entry of the saved job (keys beginning with the id and "_") and saves the vault.
Expected<void> delete_credential_entries(VaultState& state, const std::string& profile_id);

}  // namespace korvanta
