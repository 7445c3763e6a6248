#include "accounts/credentials.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "accounts/tests/vault_fixture.hpp"
#include "accounts/vault_admin.hpp"
#include "testkit/bounded_wait.hpp"
#include "testkit/other_process_lock.hpp"
#include "testkit/system_user.hpp"
#include "testkit/temp_dir.hpp"
#include "testkit/user_process.hpp"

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
  EXPECT_EQ(load_credential_entry(home.state, "p", "source", std::nullopt).error(), "No vault found.");
  EXPECT_EQ(*vault_mode(home.state), "");
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw2", std::nullopt));
  EXPECT_EQ(home.keystore->entries.at("vault-device-secret"), secret);
  EXPECT_EQ(home.keystore->writes, 1);
  EXPECT_NE(home.vault().salt, "");
  EXPECT_EQ(*load_credential_entry(home.state, "p", "source", std::nullopt), "pw2");
}

// Four processes on one data folder store ten passwords each at once, each with its own state
// (its own in-process lock): every store lands, so no process read the vault while another changed it.
TEST(VaultLock, ConcurrentStoresOfProcessesAllLand) {
  constexpr int kProcesses = 4, kEach = 10;
  VaultHome home;
  ASSERT_TRUE(store_credential_entry(home.state, "first", "source", "pw", std::nullopt));  // the device secret
  auto password = [](int p, int i) { return "pw" + std::to_string(p * 100 + i); };
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      VaultState own(home.keystore, [&home] { return home.path(); });
      bool all = true;
      for (int i = 0; i < kEach; ++i)
        all = store_credential_entry(own, "p" + std::to_string(p), std::to_string(i), password(p, i), std::nullopt).ok() && all;
      ::_exit(all ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < kProcesses; ++p)
    for (int i = 0; i < kEach; ++i) {
      auto loaded = load_credential_entry(home.state, "p" + std::to_string(p), std::to_string(i), std::nullopt);
      EXPECT_EQ(loaded ? *loaded : loaded.error(), password(p, i));
    }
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

// While another process holds the lock file, even shared, a store waits for it as long as the
// state's lock wait and then fails naming the file, having written nothing; once the other lets
// go, a store lands beside what that process wrote while it held the lock.
TEST(VaultLock, AStoreWaitsForAnotherProcessesLockAsLongAsItsWait) {
  for (int operation : {LOCK_EX, LOCK_SH}) {
    SCOPED_TRACE(operation == LOCK_EX ? "exclusive" : "shared");
    VaultHome home;
    VaultState waiting(home.keystore, [&home] { return home.path(); }, std::chrono::milliseconds(300));
    ASSERT_TRUE(store_credential_entry(waiting, "p", "source", "first", std::nullopt));
    testkit::OtherProcessLock other(home.dir.path() / "vault.enc.lock", operation);
    std::string before = home.file();
    auto started = std::chrono::steady_clock::now();
    auto refused = testkit::ends_within(std::chrono::seconds(10), "the store beside a held lock", [&] {
      return store_credential_entry(waiting, "q", "source", "second", std::nullopt);
    });
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "Vault lock error: " + (home.dir.path() / "vault.enc.lock").string() + ": held by another process");
    EXPECT_EQ(home.file(), before);
    // The other process's own write while it holds the lock.
    Vault vault = home.vault();
    vault.entries["other_source"] = vault.entries.at("p_source");
    ASSERT_TRUE(save_vault(home.path(), vault));
    other.let_go();
    ASSERT_TRUE(store_credential_entry(waiting, "q", "source", "second", std::nullopt));
    EXPECT_EQ(*load_credential_entry(waiting, "other", "source", std::nullopt), "first");
    EXPECT_EQ(*load_credential_entry(waiting, "q", "source", std::nullopt), "second");
  }
}

// A data folder or lock file of another user is refused with its path, never waited on.
TEST(VaultLock, ADataFolderOrLockFileOfAnotherUserIsRefused) {
  testkit::SystemUser other("kvvault");
  ASSERT_TRUE(other.available()) << other.why_not();
  const std::string theirs = ": owned by user " + std::to_string(other.uid()) + " (" + other.name() +
                             "), not by user 0 (root) who runs the program";
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "data folder" : "lock file");
    VaultHome home;
    ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw", std::nullopt));
    const std::filesystem::path at = folder ? home.dir.path() : home.dir.path() / "vault.enc.lock";
    other.give(at);
    testkit::OtherProcessLock holder(home.dir.path() / "vault.enc.lock", LOCK_EX);
    auto stored = store_credential_entry(home.state, "p", "source", "pw2", std::nullopt);
    ASSERT_FALSE(stored);
    EXPECT_EQ(stored.error(), "Vault lock error: " + at.string() + theirs);
    EXPECT_EQ(load_credential_entry(home.state, "p", "source", std::nullopt).error(), stored.error());
  }
}

// Root's data folder, even open to all, is refused for a user, naming root; the user's own is used.
TEST(VaultLock, RootsDataFolderIsRefusedForAUser) {
  testkit::SystemUser user("kvrootvault");
  ASSERT_TRUE(user.available()) << user.why_not();
  for (bool roots : {true, false}) {
    SCOPED_TRACE(roots ? "root's 0777 folder" : "the user's folder");
    VaultHome home;
    std::filesystem::permissions(home.dir.path(),
                                 roots ? std::filesystem::perms::all : std::filesystem::perms::owner_all);
    if (!roots) user.give(home.dir.path());
    std::string said = testkit::as_user(user, [&] {
      auto stored = store_credential_entry(home.state, "p", "source", "pw", std::nullopt);
      return stored ? std::string("stored") : stored.error();
    });
    EXPECT_EQ(said, roots ? "Vault lock error: " + home.dir.path().string() + ": owned by user 0 (root), not by user " +
                                std::to_string(user.uid()) + " (" + user.name() + ") who runs the program"
                          : "stored");
  }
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
