#pragma once
// The vault file "vault.enc": its record, its strict reader and its writer, which replaces the
// file whole through "vault.enc.tmp".
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "accounts/vault_crypto.hpp"
#include "common/expected.hpp"
#include "common/json.hpp"
#include "common/json_reader.hpp"

namespace korvanta {

// The largest vault file the program writes or reads: room for tens of thousands of saved jobs'
// passwords. A longer file is refused by its size before it is read.
inline constexpr std::uint64_t kVaultFileLimit = std::uint64_t{16} << 20;

struct Vault {
  std::string mode;  // "device", "master" or ""
  std::string salt;  // 32 hexadecimal characters, "" until the first key is derived
  std::map<std::string, EncryptedEntry> entries;  // by entry key: saved job id, "_", side name
  std::uint32_t kdf_version = 0;
  std::string device_secret;  // "keyring", "keyring-v2" or "" for a vault not converted yet
  bool keystore_owned = false;
};

// The entry key of a saved job's credential.
inline std::string entry_key(const std::string& profile_id, const std::string& key) { return profile_id + "_" + key; }

// The app data folder's "vault.enc"; the folder is created when missing.
std::filesystem::path vault_path();

// The vault at the path: empty when there is no file. A file longer than kVaultFileLimit, or one
// that is not a regular file, is left as it is and gives ReadFailed "{path}: larger than
// expected" and the like. A file that breaks the reading rules is
// set aside under a name of its own ("vault.enc.bad", "vault.enc.bad.1", …, never replacing an
// earlier one) and gives "VAULT_UNAVAILABLE:damaged".
Expected<Vault> load_vault(const std::filesystem::path& path);

// The vault in the text under the reading rules; throws JsonReadError when it breaks them.
Vault read_vault_text(const std::string& text);

// The file's text: pretty-printed with two blanks, members in their fixed order.
Expected<std::string> vault_text(const Vault& vault);

// Writes the whole vault beside the path (mode 0600), synced, then renames it over the path and
// syncs the folder. The old file stays on every failure, and a vault whose text would be longer
// than kVaultFileLimit is not written.
Expected<void> save_vault(const std::filesystem::path& path, const Vault& vault);

// The reading rules of one encrypted entry, shared with the saved-job bundle.
EncryptedEntry read_encrypted_entry(JsonReader& reader);
Json encrypted_entry_json(const EncryptedEntry& entry);

}  // namespace korvanta
