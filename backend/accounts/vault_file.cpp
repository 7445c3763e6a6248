#include "accounts/vault_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <system_error>

#include "common/app_paths.hpp"
#include "common/failure_codes.hpp"
#include "common/file_io.hpp"
#include "common/json_reader.hpp"
#include "common/regular_file.hpp"
#include "common/set_aside.hpp"
#include "common/utf8.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {
namespace {


void read_entries(JsonReader& reader, Vault& vault) {
  reader.begin_object();
  std::string key;
  while (reader.next_key(key)) vault.entries[key] = read_encrypted_entry(reader);
}

void read_member(JsonReader& reader, const std::string& key, Vault& vault) {
  if (key == "mode") vault.mode = reader.read_string();
  else if (key == "salt") vault.salt = reader.read_string();
  else if (key == "entries") read_entries(reader, vault);
  else if (key == "kdf_version") vault.kdf_version = reader.read_u32();
  else if (key == "device_secret") vault.device_secret = reader.read_string();
  else if (key == "keystore_owned") vault.keystore_owned = reader.read_bool();
}

std::filesystem::path temporary_path(const std::filesystem::path& path) {
  return std::filesystem::path(path.string() + ".tmp");
}

// Creates the temporary file anew and writes the text to the disk.
std::error_code write_temporary(const std::filesystem::path& tmp, const std::string& text) {
  OwnedFd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.get() < 0) return {errno, std::generic_category()};
  std::error_code ec = write_all(fd.get(), text);
  if (!ec && ::fsync(fd.get()) != 0) ec = {errno, std::generic_category()};
  if (std::error_code closed = fd.close(); !ec) ec = closed;
  return ec;
}

void sync_folder(const std::filesystem::path& folder) {
  OwnedFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

Vault read_vault_text(const std::string& text) {
  if (!is_valid_utf8(text)) throw JsonReadError("invalid UTF-8");
  static const std::set<std::string> kKnown = {"mode", "salt", "entries", "kdf_version", "device_secret",
                                              "keystore_owned"};
  JsonReader reader(text);
  Vault vault;
  MemberSet seen;
  reader.begin_object();
  std::string key;
  while (reader.next_key(key)) {
    if (!kKnown.contains(key)) {
      reader.skip_value();
      continue;
    }
    seen.seen(reader, key);
    read_member(reader, key, vault);
  }
  for (const char* required : {"mode", "salt", "entries"}) seen.require(reader, required);
  reader.finish();
  return vault;
}

EncryptedEntry read_encrypted_entry(JsonReader& reader) {
  EncryptedEntry entry;
  MemberSet seen;
  reader.begin_object();
  std::string key;
  while (reader.next_key(key)) {
    if (key != "nonce" && key != "data") {
      reader.skip_value();
      continue;
    }
    seen.seen(reader, key);
    (key == "nonce" ? entry.nonce : entry.data) = reader.read_string();
  }
  seen.require(reader, "nonce");
  seen.require(reader, "data");
  return entry;
}

Json encrypted_entry_json(const EncryptedEntry& entry) {
  Json out = Json::object();
  out["nonce"] = entry.nonce;
  out["data"] = entry.data;
  return out;
}

std::filesystem::path vault_path() { return ensure_app_data_dir() / "vault.enc"; }

Expected<Vault> load_vault(const std::filesystem::path& path) {
  std::string text;
  std::error_code ec = read_file(path, text, {kVaultFileLimit});
  if (ec == std::errc::no_such_file_or_directory) return Vault{};
  if (ec && is_unexpected_file(ec)) return Failure(FailureKind::ReadFailed, utf8_lossy(path.native()) + ": " + ec.message());
  if (ec) return Failure(FailureKind::Other, "Failed to read the credential vault: " + ec.message());
  try {
    return read_vault_text(text);
  } catch (const JsonReadError&) {
    (void)set_aside(path);  // a failed move leaves the file where it is
    return Failure(FailureKind::VaultUnavailable, std::string(kVaultDamagedDetail));
  }
}

Expected<std::string> vault_text(const Vault& vault) {
  Json entries = Json::object();
  for (const auto& [key, entry] : vault.entries) entries[key] = encrypted_entry_json(entry);
  Json out = Json::object();
  out["mode"] = vault.mode;
  out["salt"] = vault.salt;
  out["entries"] = std::move(entries);
  out["kdf_version"] = vault.kdf_version;
  out["device_secret"] = vault.device_secret;
  out["keystore_owned"] = vault.keystore_owned;
  try {
    return out.dump(2);
  } catch (const Json::exception& e) {
    return Failure(FailureKind::Other, std::string("Failed to serialize vault: ") + e.what());
  }
}

Expected<void> save_vault(const std::filesystem::path& path, const Vault& vault) {
  auto text = vault_text(vault);
  if (!text) return text.failure();
  if (text->size() > kVaultFileLimit)
    return Failure(FailureKind::Other,
                   "Failed to write vault: it would be larger than " + std::to_string(kVaultFileLimit >> 20) + " MiB");
  std::filesystem::path tmp = temporary_path(path);
  ::unlink(tmp.c_str());
  std::error_code ec = write_temporary(tmp, *text);
  if (!ec && ::rename(tmp.c_str(), path.c_str()) != 0) ec = {errno, std::generic_category()};
  if (ec) {
    ::unlink(tmp.c_str());
    return Failure(FailureKind::Other, "Failed to write vault: " + ec.message());
  }
  sync_folder(path.parent_path());
  return {};
}

}  // namespace korvanta
