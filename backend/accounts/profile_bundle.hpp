#pragma once
// Saved-job bundles (".korvanta" files): the saved jobs and the vault's passwords, encrypted under
// a key from an export password, for moving saved jobs to another computer.
#include <cstdint>
#include <filesystem>
#include <string>

#include "accounts/vault_crypto.hpp"
#include "accounts/vault_state.hpp"

namespace korvanta {

struct ExportBundle {
  std::uint32_t version = 2;
  std::string salt;
  EncryptedEntry profiles;
  EncryptedEntry credentials;
};

inline constexpr std::size_t kBundleFileLimit = 5'242'880;

// The bundle's text: pretty-printed with two blanks, members version, salt, profiles, credentials.
std::string write_export_bundle(const ExportBundle& bundle);
// Throws JsonReadError when the text is no bundle.
ExportBundle read_export_bundle(const std::string& text);

// Encrypts the saved jobs' text and every password the vault's key opens under a key from the
// password. A master-password vault cannot be exported.
Expected<std::string> export_bundle(VaultState& state, const std::string& profiles_json, const std::string& password);

// Stores the bundle's passwords in the vault under the device key and answers its saved jobs'
// text unchanged.
Expected<std::string> import_bundle(VaultState& state, const std::string& bundle_json, const std::string& password);

// The text of a ".korvanta" file of at most 5 MiB.
Expected<std::string> read_bundle_file(const std::filesystem::path& path);

}  // namespace korvanta
