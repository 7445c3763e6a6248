#pragma once
// The saved jobs' passwords in the vault: store one, load one, delete both of one saved job.
// Each call loads, changes and saves the vault under the vault lock.
#include <array>
#include <optional>
#include <string>

#include "accounts/vault_state.hpp"

namespace korvanta {

// The keys under which the page keeps a saved job's two passwords.
inline constexpr std::array<const char*, 2> kCredentialSides = {"source", "destination"};

// Stores the password under the device key, or under the master key of `master` (any text, the
// empty one included), which then becomes the vault's mode.
Expected<void> store_credential_entry(VaultState& state, const std::string& profile_id, const std::string& key,
                                      const std::string& password, const std::optional<std::string>& master);

Expected<std::string> load_credential_entry(VaultState& state, const std::string& profile_id, const std::string& key,
                                            const std::optional<std::string>& master);

// Removes the saved job's own entries (its id, "_" and a side of kCredentialSides) and saves the
// vault; an entry of another job whose id begins with this one and "_" stays.
Expected<void> delete_credential_entries(VaultState& state, const std::string& profile_id);

}  // namespace korvanta
