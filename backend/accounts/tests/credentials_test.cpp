#include "accounts/credentials.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "accounts/tests/vault_fixture.hpp"
#include "accounts/vault_admin.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

using testing::VaultHome;

TEST(Credentials, FirstStoreMakesADeviceVault) {
  VaultHome home;
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw", std::nullopt));
  Vault vault = home.vault();
  EXPECT_EQ(vault.mode, "device");
  EXPECT_EQ(vault.kdf_version, 2u);
  EXPECT_EQ(vault.salt.size(), 32u);
  EXPECT_EQ(vault.salt.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(vault.device_secret, "keyring");
  EXPECT_EQ(home.keystore->entries.at("vault-device-secret").find_first_not_of("0123456789abcdef"),
            std::string::npos);
  EXPECT_EQ(home.file().find(home.keystore->entries.at("vault-device-secret")), std::string::npos);
}

TEST(Credentials, StoreLoadAndDelete) {
  VaultHome home;
  auto load = [&](const std::string& id, const std::string& key) {
    auto password = load_credential_entry(home.state, id, key, std::nullopt);
    return password ? "=" + *password : password.error();
  };
  EXPECT_EQ(load("p", "source"), "No vault found.");
  EXPECT_FALSE(entry_exists(home.path()));
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "first", std::nullopt));
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "second", std::nullopt));
  ASSERT_TRUE(store_credential_entry(home.state, "p", "destination", "dest", std::nullopt));
  ASSERT_TRUE(store_credential_entry(home.state, "p1", "source", "other job", std::nullopt));
  ASSERT_TRUE(store_credential_entry(home.state, "p_2", "source", "a job whose id begins with p_", std::nullopt));
  ASSERT_TRUE(store_credential_entry(home.state, "p", "", "empty key", std::nullopt));
  EXPECT_EQ(load("p", "source"), "=second");
  EXPECT_EQ(load("p", "other"), "Password not found.");
  EXPECT_EQ(load("p", ""), "=empty key");

  std::string before = home.file();
  auto refused = delete_credential_entries(home.state, "   ");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "A profile id is required to delete credentials.");
  EXPECT_EQ(home.file(), before);
  ASSERT_TRUE(delete_credential_entries(home.state, "p"));
  EXPECT_EQ(load("p", "source"), "Password not found.");
  EXPECT_EQ(load("p", "destination"), "Password not found.");
  EXPECT_EQ(load("p1", "source"), "=other job");
  EXPECT_EQ(load("p_2", "source"), "=a job whose id begins with p_");
}

TEST(Credentials, DeleteWithoutAVaultWritesAnEmptyOne) {
  VaultHome home;
  ASSERT_TRUE(delete_credential_entries(home.state, "p"));
  EXPECT_TRUE(home.vault().salt.empty());
  auto password = load_credential_entry(home.state, "p", "source", std::nullopt);
  EXPECT_EQ(password.error(), "No vault found.");
}

TEST(Credentials, MasterPasswordMode) {
  VaultHome home;
  ASSERT_TRUE(store_credential_entry(home.state, "old", "source", "device pw", std::nullopt));
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw", std::string("m")));
  EXPECT_EQ(home.vault().mode, "master");
  EXPECT_EQ(*load_credential_entry(home.state, "p", "source", std::string("m")), "pw");
  EXPECT_EQ(load_credential_entry(home.state, "old", "source", std::string("m")).error(),
            "Decryption failed — wrong key or corrupted data.");
  EXPECT_EQ(load_credential_entry(home.state, "p", "source", std::string("x")).error(),
            "Decryption failed — wrong key or corrupted data.");
  EXPECT_EQ(*vault_mode(home.state), "master");
  ASSERT_TRUE(store_credential_entry(home.state, "q", "source", "pw", std::string("")));
  EXPECT_EQ(*load_credential_entry(home.state, "q", "source", std::string("")), "pw");
  ASSERT_TRUE(store_credential_entry(home.state, "r", "source", "pw", std::nullopt));
  EXPECT_EQ(*vault_mode(home.state), "device");
}

TEST(VaultAdmin, CheckMasterPasswordNeverWrites) {
  VaultHome home;
  EXPECT_FALSE(open_vault_with_master(home.state, "m"));
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw", std::string("m")));
  std::string before = home.file();
  EXPECT_TRUE(open_vault_with_master(home.state, "m"));
  EXPECT_FALSE(open_vault_with_master(home.state, "x"));
  EXPECT_EQ(home.file(), before);
}

TEST(VaultAdmin, ModeOfEachState) {
  VaultHome home;
  EXPECT_EQ(*vault_mode(home.state), "");
  ASSERT_FALSE(write_file(home.path(), "garbage"));
  EXPECT_EQ(vault_mode(home.state).error(), "VAULT_UNAVAILABLE:damaged");
  EXPECT_EQ(read_file(home.dir.path() / "vault.enc.bad"), "garbage");
  EXPECT_EQ(*vault_mode(home.state), "");
}

// The names in the folder but the lock file, which every vault operation makes.
std::vector<std::string> folder_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != "vault.enc.lock") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(VaultAdmin, ResetWithoutAVaultDoesNothing) {
  VaultHome home;
  ASSERT_TRUE(put_vault_aside(home.state));
  EXPECT_TRUE(folder_names(home.dir.path()).empty());
}

TEST(VaultAdmin, TwoResetsInOneSecondTakeFreeNames) {
  VaultHome home;
  Vault first;
  first.mode = "device";
  Vault second;
  second.mode = "master";
  std::vector<std::string> names;
  // Two tries at most, in case the first pair straddles a second.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (const auto& name : folder_names(home.dir.path())) std::filesystem::remove(home.dir.path() / name);
    ASSERT_TRUE(save_vault(home.path(), first));
    ASSERT_TRUE(put_vault_aside(home.state));
    ASSERT_TRUE(save_vault(home.path(), second));
    ASSERT_TRUE(put_vault_aside(home.state));
    names = folder_names(home.dir.path());
    ASSERT_EQ(names.size(), 2u);
    if (names[0].size() != names[1].size()) break;
  }
  EXPECT_TRUE(names[0].starts_with("vault.enc.bad-")) << names[0];
  EXPECT_EQ(names[0].size(), std::string("vault.enc.bad-20261216-051500").size()) << names[0];
  EXPECT_EQ(names[1], names[0] + "-2");
  EXPECT_EQ(read_file(home.dir.path() / names[0]), *vault_text(first));
  EXPECT_EQ(read_file(home.dir.path() / names[1]), *vault_text(second));
}

TEST(VaultAdmin, AfterAResetTheNextStoreFindsTheSameDeviceSecret) {
  VaultHome home;
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw", std::nullopt));
  std::string secret = home.keystore->entries.at("vault-device-secret");
  ASSERT_TRUE(put_vault_aside(home.state));
  EXPECT_FALSE(home.state.cached_secret());
  EXPECT_EQ(load_credential_entry(home.state, "p", "source", std::nullopt).error(), "No vault found.");
  EXPECT_EQ(*vault_mode(home.state), "");
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw2", std::nullopt));
  EXPECT_EQ(home.keystore->entries.at("vault-device-secret"), secret);
  EXPECT_EQ(home.keystore->writes, 1);
  EXPECT_NE(home.vault().salt, "");
  EXPECT_EQ(*load_credential_entry(home.state, "p", "source", std::nullopt), "pw2");
}

TEST(VaultLock, ConcurrentStoresAllLand) {
  VaultHome home;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&home, t] {
      for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(store_credential_entry(home.state, "t" + std::to_string(t), std::to_string(i), "pw" + std::to_string(t * 10 + i), std::nullopt));
    });
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(*load_credential_entry(home.state, "t" + std::to_string(t), std::to_string(i), std::nullopt),
                "pw" + std::to_string(t * 10 + i));
}

// The lock file is made with mode 0600 and is the one every process locks; anything but a regular
// file in its place refuses every vault operation, which writes nothing and follows no link.
TEST(VaultLock, TheLockFileAcrossProcesses) {
  {
    VaultHome home;
    ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw", std::nullopt));
    struct stat st {};
    ASSERT_EQ(::lstat((home.dir.path() / "vault.enc.lock").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> kinds = {
      {"a link", [](const auto& lock) { std::filesystem::create_symlink(lock.parent_path() / "elsewhere", lock); }},
      {"a named pipe", [](const auto& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
      {"a folder", [](const auto& lock) { std::filesystem::create_directory(lock); }},
  };
  for (const auto& [kind, place] : kinds) {
    VaultHome home;
    const auto lock = home.dir.path() / "vault.enc.lock";
    place(lock);
    auto stored = store_credential_entry(home.state, "p", "source", "pw", std::nullopt);
    ASSERT_FALSE(stored) << kind;
    EXPECT_EQ(stored.error(), "Vault lock error: " + lock.string() + ": not a regular file (" + kind + ")");
    EXPECT_FALSE(entry_exists(home.path())) << kind;
    EXPECT_FALSE(entry_exists(home.dir.path() / "elsewhere")) << kind;
    EXPECT_TRUE(
        load_credential_entry(home.state, "p", "source", std::nullopt).error().starts_with("Vault lock error: "));
  }
}

// Waits until /proc/locks shows a request blocked on the file of this inode.
void wait_for_a_waiter(ino_t inode) {
  const std::string file = ":" + std::to_string(inode) + " ";
  for (;;) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
      if (line.find("-> FLOCK") != std::string::npos && line.find(file) != std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// While another process holds the lock file, a store waits for it and then lands beside what that
// process wrote.
TEST(VaultLock, AStoreWaitsForAnotherProcessesLock) {
  VaultHome home;
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "first", std::nullopt));
  int held = ::open((home.dir.path() / "vault.enc.lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // another open file, as another process holds it
  struct stat lock_file {};
  ASSERT_EQ(::fstat(held, &lock_file), 0);
  auto store = std::async(std::launch::async,
                          [&] { return store_credential_entry(home.state, "q", "source", "second", std::nullopt); });
  wait_for_a_waiter(lock_file.st_ino);
  // The other process's own write while it holds the lock.
  Vault vault = home.vault();
  vault.entries["other_source"] = vault.entries.at("p_source");
  ASSERT_TRUE(save_vault(home.path(), vault));
  ::close(held);
  ASSERT_TRUE(store.get());
  EXPECT_EQ(*load_credential_entry(home.state, "other", "source", std::nullopt), "first");
  EXPECT_EQ(*load_credential_entry(home.state, "q", "source", std::nullopt), "second");
}

TEST(VaultLock, AnExceptionInsideBreaksTheLock) {
  VaultHome home;
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw", std::string("m")));
  home.keystore->throws = true;
  EXPECT_THROW(store_credential_entry(home.state, "p", "source", "pw", std::nullopt), std::runtime_error);
  home.keystore->throws = false;
  auto stored = store_credential_entry(home.state, "p", "source", "pw", std::nullopt);
  ASSERT_FALSE(stored);
  EXPECT_TRUE(stored.error().starts_with("Vault lock error: ")) << stored.error();
  EXPECT_TRUE(load_credential_entry(home.state, "p", "source", std::nullopt).error().starts_with("Vault lock error: "));
  EXPECT_TRUE(delete_credential_entries(home.state, "p").error().starts_with("Vault lock error: "));
  EXPECT_TRUE(put_vault_aside(home.state).error().starts_with("Vault lock error: "));
  EXPECT_FALSE(open_vault_with_master(home.state, "m"));
  EXPECT_EQ(*vault_mode(home.state), "master");  // goes on without the lock
}

}  // namespace
}  // namespace korvanta
