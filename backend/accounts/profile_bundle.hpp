#pragma once
// Exporting and importing saved-job bundles, and reading their files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "accounts/bundle_format.hpp"
#include "accounts/vault_state.hpp"

namespace korvanta {

inline constexpr std::size_t kBundleFileLimit = 5'242'880;

// Encrypts the saved jobs' text and every password the vault's key opens under a key from the
// password. A master-password vault cannot be exported.
Expected<std::string> export_bundle(VaultState& state, const std::string& profiles_json, const std::string& password);

// The saved jobs the program keeps, as an import asks after them (app/ answers from the store).
struct SavedJobIds {
  std::function<Expected<std::set<std::string>>()> list;  // the id of every saved job
  std::function<std::string()> fresh;                     // a new saved-job id
  std::function<bool(const std::string& id)> made_here;   // whether the id has the form `fresh` gives
};

// Stores the bundle's passwords in the vault under the device key and answers its saved jobs'
// records as a JSON array. A record whose id is a saved job's, has passwords in the vault or is
// not of the form the program makes, comes back under a new id with its passwords stored under
// that one: the import never changes a saved job or a password there is, and no imported id is
// one that another job's entry keys begin with.
Expected<std::string> import_bundle(VaultState& state, const SavedJobIds& saved_jobs, const std::string& bundle_json,
                                    const std::string& password);

// The text of a ".korvanta" file of at most 5 MiB.
Expected<std::string> read_bundle_file(const std::filesystem::path& path);

}  // namespace korvanta
