/*
 * Moves saved jobs and their passwords between installations as one password-protected text.
 * Export decrypts the vault's passwords with the vault key and encrypts them, like the job
 * records, under a key derived from the bundle password; import runs the other way and stores the
 * passwords under the device key. Both do their work inside the state's locked call, so loading
 * and saving the vault belong to one locked step. Reading a bundle file from disk is separate,
 * touches no vault and only yields the text that import takes.
 */
#include "accounts/profile_bundle.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <system_error>

#include "accounts/imported_jobs.hpp"
#include "accounts/vault_file.hpp"
#include "accounts/vault_keys.hpp"
#include "common/ascii.hpp"
#include "common/failure_codes.hpp"
#include "common/json_reader.hpp"
#include "common/utf8.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {
namespace {

Failure not_bundle_file(std::string why) {
  return with_sentence(kNotBundleFileText, Failure(FailureKind::InvalidInput, std::move(why)));
}

Failure too_large() { return with_sentence(kBundleTooLargeText, Failure(FailureKind::Other)); }

Failure could_not_read(int error) {
  return with_sentence(kFileNotReadText, Failure(FailureKind::Other, std::generic_category().message(error)));
}

// The passwords of every entry the key opens, as compact JSON.
std::string credentials_text(const Vault& vault, const VaultKey& key) {
  Json map = Json::object();
  // An entry that does not decrypt is left out, and the export goes on without it.
  for (const auto& [entry_key, entry] : vault.entries)
    if (auto plain = decrypt_entry(key, entry)) map[entry_key] = *plain;
  return map.dump();
}

// One value that is not a string rejects the whole map, so an import never goes on with part of
// the passwords. Text that is not JSON fails with kind Other, a wrong shape with InvalidInput.
Expected<std::map<std::string, std::string>> read_credentials(const std::string& text) {
  try {
    Json parsed = Json::parse(text);
    if (!parsed.is_object()) return Failure(FailureKind::InvalidInput, "Invalid credentials data: expected a map");
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : parsed.items()) {
      if (!value.is_string())
        return Failure(FailureKind::InvalidInput, "Invalid credentials data: expected a string for `" + key + "`");
      out[key] = value.get<std::string>();
    }
    return out;
  } catch (const Json::exception& e) {
    return Failure(FailureKind::Other, std::string("Invalid credentials data: ") + e.what());
  }
}

// What an open bundle holds.
struct OpenBundle {
  Json records;
  std::map<std::string, std::string> credentials;
};

// The checks run from the outside in: the form of the bundle, its version, the password, then the
// decrypted contents. The version comes before the key, so a bundle of another version asks for a
// new export and is not reported as a wrong password.
Expected<OpenBundle> open_bundle(const std::string& bundle_json, const std::string& password) {
  ExportBundle bundle;
  try {
    bundle = read_export_bundle(bundle_json);
  } catch (const JsonReadError&) {
    return with_sentence(kInvalidBundleText, Failure(FailureKind::InvalidInput));
  }
  if (bundle.version != 2)
    return with_sentence(kBundleVersionText, Failure(FailureKind::InvalidInput, std::to_string(bundle.version) +
                                                                                   ". Please re-export from the latest app."));
  auto key = derive_key(password, bundle.salt);
  if (!key) return key.failure();
  auto profiles = decrypt_entry(*key, bundle.profiles);
  // When the profiles do not open, their failed result is copied and the second decryption is
  // skipped; either failure is reported as a wrong password.
  auto credentials = profiles ? decrypt_entry(*key, bundle.credentials) : profiles;
  if (!profiles || !credentials) return with_sentence(kBundleWrongPasswordText, Failure(FailureKind::WrongPassword));
  auto map = read_credentials(*credentials);
  if (!map) return map.failure();
  auto records = read_imported_records(*profiles);
  if (!records) return records.failure();
  return OpenBundle{std::move(*records), std::move(*map)};
}

// Whether the vault holds a password of the saved job.
bool has_entries_of(const Vault& vault, const std::string& profile_id) {
  // The underscore keeps the id ab from matching the key abc_x. Keys that share a prefix lie
  // together in sorted order, so the first key not below the prefix settles the question: if that
  // is abc_x, there is none for ab.
  std::string prefix = profile_id + "_";
  auto it = vault.entries.lower_bound(prefix);
  return it != vault.entries.end() && it->first.starts_with(prefix);
}

// The import's vault work once the bundle is open: its records placed beside the saved jobs
// there are, and their passwords under the device key.
Expected<Json> store_imported(VaultState& state, OpenBundle bundle, const std::set<std::string>& saved_ids,
                              const SavedJobIds& saved_jobs) {
  auto vault = load_vault(state.path());
  if (!vault) return vault.failure();
  vault->mode = "device";
  vault->kdf_version = 2;
  auto key = vault_device_key(state, *vault);
  if (!key) return key.failure();
  // An id from the bundle may stay only when all three tests pass. The last one refuses an id that
  // still has passwords in the vault though no saved job lists it, so imported passwords do not
  // mix with those.
  auto may_keep = [&](const std::string& id) {
    return saved_jobs.made_here(id) && !saved_ids.contains(id) && !has_entries_of(*vault, id);
  };
  PlacedJobs placed = place_imported_jobs(std::move(bundle.records), bundle.credentials, may_keep, saved_jobs.fresh);
  // The entries change only in memory here. A failed encryption returns before save_vault, so the
  // file is not written with half of the import.
  for (const auto& [entry_key, password] : placed.credentials) {
    auto entry = encrypt_entry(*key, password);
    if (!entry) return entry.failure();
    vault->entries[entry_key] = std::move(*entry);
  }
  if (auto saved = save_vault(state.path(), *vault); !saved) return saved.failure();
  // A member of a local object is not moved by a plain return, so the move is written out to avoid
  // copying the records.
  return std::move(placed.records);
}

// The last dot counts and case does not: jobs.KORVANTA passes, jobs.korvanta.bak does not, and
// neither does a bare .korvanta, whose only dot comes first.
bool has_bundle_extension(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  return ascii_lowercase(name.substr(dot + 1)) == "korvanta";
}

// The checks use the open descriptor, not the path, so they describe the very file that is read.
Expected<std::string> read_open_file(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return could_not_read(errno);
  if (S_ISDIR(info.st_mode)) return could_not_read(EISDIR);
  if (!S_ISREG(info.st_mode)) return not_bundle_file("(.korvanta).");
  if (static_cast<std::uint64_t>(info.st_size) > kBundleFileLimit) return too_large();
  // The extra byte shows a file that has grown past the limit since fstat: exactly
  // kBundleFileLimit bytes pass, one more fills the buffer and is refused below.
  std::string bytes(kBundleFileLimit + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A read broken off by a signal is repeated; a short read just continues at the new offset
    // until end of file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return could_not_read(errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > kBundleFileLimit) return too_large();
  bytes.resize(got);
  if (!is_valid_utf8(bytes)) return not_bundle_file("(not text).");
  return bytes;
}

}  // namespace

Expected<std::string> export_bundle(VaultState& state, const std::string& profiles_json, const std::string& password) {
  return state.locked([&]() -> Expected<std::string> {
    ExportBundle bundle;
    // A new salt for each export gives the same password a different key each time; both encrypted
    // parts of the bundle share that key.
    bundle.salt = random_hex(16);
    auto bundle_key = derive_key(password, bundle.salt);
    if (!bundle_key) return bundle_key.failure();
    auto profiles = encrypt_entry(*bundle_key, profiles_json);
    if (!profiles) return profiles.failure();
    bundle.profiles = std::move(*profiles);
    auto vault = load_vault(state.path());
    if (!vault) return vault.failure();
    // The password given here protects the bundle and is not the vault's, so it cannot open a
    // vault in master mode.
    if (vault->mode == "master")
      return Failure(FailureKind::Other, "Master-password vaults require the master password for export.");
    auto vault_key = vault_key_for_read(state, *vault);
    if (!vault_key) return vault_key.failure();
    auto credentials = encrypt_entry(*bundle_key, credentials_text(*vault, *vault_key));
    if (!credentials) return credentials.failure();
    bundle.credentials = std::move(*credentials);
    return write_export_bundle(bundle);
  });
}

Expected<std::string> import_bundle(VaultState& state, const SavedJobIds& saved_jobs, const std::string& bundle_json,
                                    const std::string& password) {
  return state.locked([&]() -> Expected<std::string> {
    auto bundle = open_bundle(bundle_json, password);
    if (!bundle) return bundle.failure();
    // The saved jobs are listed only once the bundle has opened, and a failure to list them stops
    // the import before the vault is loaded.
    auto saved_ids = saved_jobs.list();
    if (!saved_ids) return saved_ids.failure();
    auto records = store_imported(state, std::move(*bundle), *saved_ids, saved_jobs);
    if (!records) return records.failure();
    return records->dump();
  });
}

Expected<std::string> read_bundle_file(const std::filesystem::path& path) {
  if (!has_bundle_extension(path)) return not_bundle_file("(.korvanta).");
  // O_NOFOLLOW makes a symbolic link as the last path component fail with ELOOP, which is reported
  // like a wrong extension. O_NONBLOCK keeps the open from waiting for a writer when the path is a
  // FIFO, which read_open_file then refuses as not a regular file.
  OwnedFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0 && errno == ELOOP) return not_bundle_file("(.korvanta).");
  if (fd.get() < 0) return could_not_read(errno);
  return read_open_file(fd.get());
}

}  // namespace korvanta
