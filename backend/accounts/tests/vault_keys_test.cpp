/*
 * Checks which key opens the credential vault and when its file may change. Most tests write a
 * vault with save_vault, or let store_credential_entry make one, then load or store an entry and
 * compare the outcome, and often the whole file, with what was there before. The fixture's
 * keystore exposes its entries, a failure text and a write count, so a test can lose, swap or
 * block the device secret between two calls.
 */
#include "accounts/vault_keys.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "accounts/credentials.hpp"
#include "accounts/tests/vault_fixture.hpp"

namespace korvanta {
namespace {

using testing::VaultHome;

// A vault as an older version wrote it: entries under the key of `secret`, no device secret.
Vault unconverted_vault(const std::string& secret, const std::string& mode = "") {
  Vault vault;
  vault.mode = mode;
  // derive_key takes the salt as these 32 characters, not as the bytes they spell, so a test that
  // derives the key again must pass the same text.
  vault.salt = "0123456789abcdef0123456789abcdef";
  VaultKey key = *derive_key(secret, vault.salt);
  // Entry names join the id and the role with "_": loading "job_1" and "source" looks up
  // "job_1_source". Two entries let a test load one and then check what happened to the other.
  vault.entries["job_1_source"] = *encrypt_entry(key, "src-pass");
  vault.entries["job_1_destination"] = *encrypt_entry(key, "dst-pass");
  return vault;
}

TEST(MachineIdentity, FallsBackForEachPart) {
  // Copied into a string before unsetenv, because the pointer from getenv need not stay valid once
  // the environment changes.
  std::string user = std::getenv("USER") ? std::getenv("USER") : "";
  ::unsetenv("USER");
  ::setenv("USERNAME", "alice", 1);
  std::string identity = machine_identity();
  EXPECT_TRUE(identity.starts_with("alice@")) << identity;
  EXPECT_TRUE(identity.ends_with("_linux")) << identity;
  ::unsetenv("USERNAME");
  // With both variables unset, the fixed name takes the user's place.
  EXPECT_TRUE(machine_identity().starts_with("unknown-user@"));
  ::setenv("USER", "", 1);
  // A USER that is set but empty still counts as set: the identity starts with "@" and the fixed
  // name is not used.
  EXPECT_TRUE(machine_identity().starts_with("@"));
  if (!user.empty()) ::setenv("USER", user.c_str(), 1);
}

// A plain load is enough to convert: it returns the old password and leaves the file marked
// "keyring" under a new key. The salt stays, so only the secret given to derive_key differs.
TEST(VaultDeviceKey, ConvertsAnIdentityVaultUnderTheSamePasswords) {
  VaultHome home;
  ASSERT_TRUE(save_vault(home.path(), unconverted_vault(machine_identity())));
  auto password = load_credential_entry(home.state, "job_1", "source", std::nullopt);
  ASSERT_TRUE(password) << password.error();
  EXPECT_EQ(*password, "src-pass");
  Vault converted = home.vault();
  EXPECT_EQ(converted.device_secret, "keyring");
  EXPECT_EQ(converted.salt, "0123456789abcdef0123456789abcdef");
  std::string secret = home.keystore->entries.at("vault-device-secret");
  EXPECT_EQ(secret.size(), 64u);
  VaultKey device_key = *derive_key(secret, converted.salt);
  // This entry was not the one loaded. Conversion has to re-encrypt the whole map, or entries left
  // under the identity key would no longer open.
  EXPECT_EQ(*decrypt_entry(device_key, converted.entries.at("job_1_destination")), "dst-pass");
}

TEST(VaultDeviceKey, AVaultUnderAnotherKeyFailsAndStaysByteIdentical) {
  VaultHome home;
  ASSERT_TRUE(save_vault(home.path(), unconverted_vault("someone else@elsewhere_linux")));
  std::string before = home.file();
  // The new entry has nothing to do with the old ones, yet storing it fails: conversion must open
  // the existing entries first, and they belong to another identity. Nothing may be written before
  // that succeeds.
  auto stored = store_credential_entry(home.state, "other", "source", "x", std::nullopt);
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), "Decryption failed — wrong key or corrupted data.");
  auto loaded = load_credential_entry(home.state, "job_1", "source", std::nullopt);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), "Decryption failed — wrong key or corrupted data.");
  EXPECT_EQ(home.file(), before);
}

// The load without the master password fails but still marks the vault "keyring". The entries are
// left alone because their key comes from the master password, which is absent here, and that
// password still opens them afterwards.
TEST(VaultDeviceKey, AMasterVaultKeepsItsEntriesByteForByte) {
  VaultHome home;
  Vault master = unconverted_vault("the master", "master");
  ASSERT_TRUE(save_vault(home.path(), master));
  auto without_master = load_credential_entry(home.state, "job_1", "source", std::nullopt);
  EXPECT_EQ(without_master.error(), "Decryption failed — wrong key or corrupted data.");
  Vault after = home.vault();
  EXPECT_EQ(after.device_secret, "keyring");
  EXPECT_EQ(after.mode, "master");
  EXPECT_EQ(after.entries, master.entries);
  EXPECT_EQ(*load_credential_entry(home.state, "job_1", "source", "the master"), "src-pass");
}

// Storing without a master password switches the mode first, so the conversion then tries the
// master entries with the machine-identity key.
TEST(VaultDeviceKey, StoringWithoutMasterOnAnUnconvertedMasterVaultFails) {
  VaultHome home;
  ASSERT_TRUE(save_vault(home.path(), unconverted_vault("the master", "master")));
  std::string before = home.file();
  auto stored = store_credential_entry(home.state, "job_2", "source", "new", std::nullopt);
  EXPECT_EQ(stored.error(), "Decryption failed — wrong key or corrupted data.");
  // The switch of mode must not reach the file when the conversion after it fails, or the vault
  // would lose its "master" mark while its entries still need the master key.
  EXPECT_EQ(home.file(), before);
}

// The secret is read for every operation, never kept from one to the next: another process may
// have reset the vault and its secret in between.
TEST(VaultDeviceKey, ReadsTheKeystoreForEveryOperation) {
  VaultHome home;
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "one", std::nullopt));
  ASSERT_TRUE(store_credential_entry(home.state, "p", "destination", "two", std::nullopt));
  std::string secret = home.keystore->entries["vault-device-secret"];
  // As long as a real secret, so the load gets as far as decrypting and fails there.
  home.keystore->entries["vault-device-secret"] = std::string(64, 'c');
  EXPECT_EQ(load_credential_entry(home.state, "p", "destination", std::nullopt).error(),
            "Decryption failed — wrong key or corrupted data.");
  home.keystore->entries["vault-device-secret"] = secret;
  EXPECT_EQ(*load_credential_entry(home.state, "p", "source", std::nullopt), "one");
  // The first store wrote the secret; the second store and the loads only read it. The test's own
  // edits of the map are not counted.
  EXPECT_EQ(home.keystore->writes, 1);
}

// The vault names the entry its secret was stored under; the other name is tried only after it.
TEST(VaultDeviceKey, FindsTheSecretUnderEitherEntryName) {
  const std::string right(64, 'a');
  const std::string wrong(64, 'b');
  // In the first two cases the secret exists only under the name the vault does not give. In the
  // last two both names exist and the other one holds a wrong secret, so trying the names in the
  // opposite order would fail to decrypt.
  struct Case {
    const char* device_secret;
    std::map<std::string, std::string> entries;
  } cases[] = {
      {"keyring", {{"vault-device-secret-v2", right}}},
      {"keyring-v2", {{"vault-device-secret", right}}},
      {"keyring", {{"vault-device-secret", right}, {"vault-device-secret-v2", wrong}}},
      {"keyring-v2", {{"vault-device-secret", wrong}, {"vault-device-secret-v2", right}}},
  };
  for (const Case& c : cases) {
    // A new home for each case keeps one case's keystore entries from satisfying the next.
    VaultHome home;
    for (const auto& [name, secret] : c.entries) home.keystore->entries[name] = secret;
    Vault vault{"device", "00112233445566778899aabbccddeeff", {}, 2, c.device_secret, false};
    vault.entries["p_source"] = *encrypt_entry(*derive_key(right, vault.salt), "pw");
    ASSERT_TRUE(save_vault(home.path(), vault));
    auto password = load_credential_entry(home.state, "p", "source", std::nullopt);
    ASSERT_TRUE(password) << c.device_secret << " with " << c.entries.size() << " entries: " << password.error();
    EXPECT_EQ(*password, "pw");
  }
}

TEST(VaultDeviceKey, AConvertedVaultWithoutItsSecretSaysSo) {
  VaultHome home;
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw", std::nullopt));
  std::string before = home.file();
  home.keystore->entries.clear();
  // The second round shows that the first left no replacement secret behind. A fresh secret could
  // not open the entry and would turn the clear "keystore-missing" answer into a decryption
  // failure.
  for (int i = 0; i < 2; ++i) {
    auto password = load_credential_entry(home.state, "p", "source", std::nullopt);
    ASSERT_FALSE(password);
    EXPECT_EQ(password.error(), "VAULT_UNAVAILABLE:keystore-missing");
  }
  EXPECT_EQ(home.file(), before);
  EXPECT_TRUE(home.keystore->entries.empty());
}

// The keystore's own text reaches the caller unchanged, and no vault file appears, since an entry
// could not be stored under a secret that was never saved.
TEST(VaultDeviceKey, AnUnreachableKeystoreWritesNothing) {
  VaultHome home;
  home.keystore->failure = "Keystore: Cannot autolaunch D-Bus without X11 $DISPLAY";
  auto stored = store_credential_entry(home.state, "p", "source", "pw", std::nullopt);
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), *home.keystore->failure);
  EXPECT_FALSE(entry_exists(home.path()));
}

// Reading is more lenient than storing: when the keystore fails, an unconverted vault is still
// opened with the identity key. The file stays as it was, without a device secret mark.
TEST(VaultKeyForRead, AnUnconvertedVaultStaysReadableWithoutAKeystore) {
  VaultHome home;
  ASSERT_TRUE(save_vault(home.path(), unconverted_vault(machine_identity())));
  std::string before = home.file();
  home.keystore->failure = "Keystore: no bus";
  EXPECT_EQ(*load_credential_entry(home.state, "job_1", "destination", std::nullopt), "dst-pass");
  EXPECT_EQ(home.file(), before);
}

}  // namespace
}  // namespace korvanta
