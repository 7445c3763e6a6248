// The vault commands through korvanta-invoke against gnome-keyring on a private bus.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <future>
#include <regex>
#include <thread>

#include "accounts/credentials.hpp"
#include "accounts/keystore.hpp"
#include "accounts/vault_crypto.hpp"
#include "accounts/vault_file.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/keyring_session.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

using testkit::driver_call;
using testkit::DriverHome;
using testkit::KeyringSession;

// `ok` and `error` build the two shapes of answer the driver gives. A command without a result
// answers `{"ok": null}`, which is written `ok(nullptr)` in the tests.
Json ok(Json value) { return Json{{"ok", std::move(value)}}; }
Json error(const std::string& text) { return Json{{"error", text}}; }

// Without a master password the call carries `"masterPassword": null`, and a first store then
// makes a vault in "device" mode. With one, the vault is in "master" mode.
Json store(const std::string& id, const std::string& key, const std::string& password, Json master = nullptr) {
  return driver_call("store_credential",
                     {{"profileId", id}, {"key", key}, {"password", password}, {"masterPassword", master}});
}
Json load(const std::string& id, const std::string& key, Json master = nullptr) {
  return driver_call("load_credential", {{"profileId", id}, {"key", key}, {"masterPassword", master}});
}

class VaultKeyring : public ::testing::Test {
 protected:
  // Runs the calls in one process on the session's bus and returns the answers.
  std::vector<Json> run(const DriverHome& home, const std::vector<Json>& calls,
                        const std::map<std::string, std::optional<std::string>>& env = {}) {
    // The session's variables go in first so that a test can override one of them, as the test
    // without a bus does with the bus address.
    auto vars = keyring_.env();
    for (const auto& [k, v] : env) vars[k] = v;
    auto result = home.run(calls, {}, vars);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // Callers index the answers by the position of the call, so there must be one for each. These
    // are EXPECT checks because the ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(result.answers.size(), calls.size()) << result.err;
    return result.answers;
  }
  std::string device_secret() {
    auto found = keyring_.secret_tool({"lookup", "service", "com.korvanta.app", "account", "vault-device-secret"});
    // An absent secret gives an empty string, which none of the patterns or comparisons in the
    // tests takes for a real one.
    return found.exit_code == 0 ? found.out : "";
  }
  // A secret stored in the keyring under `account`, as another program could have put it there.
  void plant_secret(const std::string& account, const std::string& secret) {
    // ASSERT leaves only this helper and not the test that called it. Callers therefore wrap the
    // call in ASSERT_NO_FATAL_FAILURE, or they would carry on without the secret.
    ASSERT_EQ(keyring_.secret_tool({"store", "--label", "planted", "service", "com.korvanta.app", "account", account},
                                   secret)
                  .exit_code,
              0);
  }
  // A device-mode vault in the home whose key comes from the keyring.
  static Vault keyring_vault() {
    // `kdf_version` keeps its default of 0 here, while a vault made by the program has 2; the
    // tests below expect such a vault to be opened all the same.
    Vault vault;
    vault.mode = "device";
    vault.salt = "00112233445566778899aabbccddeeff";
    vault.device_secret = "keyring";
    return vault;
  }

  // GoogleTest builds a new fixture object for each test, so each gets its own keyring and no
  // device secret carries over from one test to the next.
  KeyringSession keyring_;
};

TEST_F(VaultKeyring, FirstStoreMakesTheVaultAndTheDeviceSecret) {
  DriverHome home;
  EXPECT_EQ(run(home, {store("job_1", "source", "imap-pass")}), std::vector<Json>{ok(nullptr)});
  auto path = home.app_dir() / "vault.enc";
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  Json vault = Json::parse(*read_file(path));
  EXPECT_EQ(vault["mode"], "device");
  EXPECT_EQ(vault["kdf_version"], 2);
  EXPECT_TRUE(std::regex_match(vault["salt"].get<std::string>(), std::regex("[0-9a-f]{32}")));
  EXPECT_EQ(vault["device_secret"], "keyring");
  EXPECT_TRUE(std::regex_match(device_secret(), std::regex("[0-9a-f]{64}")));

  // This is a second process, so nothing remembered by the first can help: the vault comes from
  // disk and the device secret from the keyring.
  EXPECT_EQ(run(home, {load("job_1", "source")}), std::vector<Json>{ok("imap-pass")});

  // The keyring still holds a device secret, but this home has no vault. The load must say so and
  // must not create a file as a side effect.
  DriverHome other;
  EXPECT_EQ(run(other, {load("job_1", "source")}), std::vector<Json>{error("No vault found.")});
  EXPECT_FALSE(entry_exists(other.app_dir() / "vault.enc"));
}

TEST_F(VaultKeyring, AVaultWhoseSecretIsGoneSaysSo) {
  DriverHome home;
  run(home, {store("job_1", "source", "imap-pass")});
  auto path = home.app_dir() / "vault.enc";
  // The hash shows that a load which cannot find the secret leaves the vault alone. Setting it
  // aside or starting anew would lose passwords that become readable again once the secret is
  // back.
  std::string before = sha256_hex(*read_file(path));
  ASSERT_EQ(keyring_.secret_tool({"clear", "service", "com.korvanta.app", "account", "vault-device-secret"}).exit_code, 0);
  EXPECT_EQ(run(home, {load("job_1", "source")}), std::vector<Json>{error("VAULT_UNAVAILABLE:keystore-missing")});
  EXPECT_EQ(sha256_hex(*read_file(path)), before);
}

TEST_F(VaultKeyring, ASecretUnderTheSecondNameOpensTheVault) {
  // Only the "-v2" account holds a secret in this test, so the load succeeds only if that name is
  // looked up when the first one yields nothing.
  const std::string secret(64, 'b');
  ASSERT_NO_FATAL_FAILURE(plant_secret("vault-device-secret-v2", secret));
  DriverHome home;
  Vault vault = keyring_vault();
  // The key is derived from the secret's 64 characters as text, not from decoded bytes, and the
  // entry's name is the profile id and the key joined by "_". Both must match what the driver
  // does, or the load fails.
  vault.entries["job_1_source"] = *encrypt_entry(*derive_key(secret, vault.salt), "planted-pass");
  std::filesystem::create_directories(home.app_dir());
  ASSERT_TRUE(save_vault(home.app_dir() / "vault.enc", vault));
  EXPECT_EQ(run(home, {load("job_1", "source")}), std::vector<Json>{ok("planted-pass")});
}

TEST_F(VaultKeyring, ASecretThatIsNotUtf8IsAKeystoreFailure) {
  // The bytes ff and fe cannot occur in UTF-8. The vault below has no entries, so the expected
  // answer also shows that the keystore failure is reported ahead of "Password not found."
  ASSERT_NO_FATAL_FAILURE(plant_secret("vault-device-secret", "ab\xff\xfe"));
  DriverHome home;
  Vault vault = keyring_vault();
  std::filesystem::create_directories(home.app_dir());
  ASSERT_TRUE(save_vault(home.app_dir() / "vault.enc", vault));
  EXPECT_EQ(run(home, {load("job_1", "source")}), std::vector<Json>{error("Keystore: not valid UTF-8")});
}

// In this process, on the session's bus: eight threads store five passwords each at once.
TEST_F(VaultKeyring, ConcurrentStoresThroughTheSecretServiceAllLand) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", keyring_.bus_address().c_str(), 1);
  testkit::TempDir dir;
  // The path function refers to `dir`, which is declared first and therefore destroyed after the
  // state that calls it.
  VaultState state(std::make_shared<SecretServiceKeystore>(), [&dir] { return dir.path() / "vault.enc"; });
  auto password = [](int t, int i) { return "pw-" + std::to_string(t) + "-" + std::to_string(i); };
  std::vector<std::thread> threads;
  // `t` is captured by value because the loop goes on changing it while earlier threads run. The
  // other captures are references, which stay valid because all threads are joined in this scope.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      // The vault is one file that is saved as a whole, so two overlapping stores could each write
      // back a copy lacking the other's entry. All 40 passwords survive only if reading, changing
      // and saving happen as one step.
      for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(store_credential_entry(state, "t" + std::to_string(t), std::to_string(i), password(t, i), std::nullopt));
    });
  for (auto& thread : threads) thread.join();
  // A new state has nothing in memory from the stores, so what it returns must have reached the
  // file and the keyring.
  VaultState fresh(std::make_shared<SecretServiceKeystore>(), [&dir] { return dir.path() / "vault.enc"; });
  for (int t = 0; t < 8; ++t)
    for (int i = 0; i < 5; ++i) {
      auto loaded = load_credential_entry(fresh, "t" + std::to_string(t), std::to_string(i), std::nullopt);
      // A failed load puts its error text into the comparison, so the test output shows the reason
      // beside the expected password.
      EXPECT_EQ(loaded ? *loaded : loaded.error(), password(t, i));
    }
}

// Two korvanta-invoke processes on one data folder store 150 passwords each at the same time, as
// the program window and the driver beside it would: every store answers "ok" and all 300 are in
// the vault, read here under the keyring's device secret.
TEST_F(VaultKeyring, TwoProcessesOnOneDataFolderKeepEveryPassword) {
  constexpr int kEach = 150;
  DriverHome home;
  auto password = [](char process, int i) { return std::string("pw-") + process + "-" + std::to_string(i); };
  // The letter keeps the ids of the two processes apart, for example "job-a0" and "job-b0". No
  // store replaces another, and the final count can be exact.
  auto stores_of = [&](char process) {
    std::vector<Json> calls;
    for (int i = 0; i < kEach; ++i)
      calls.push_back(store(std::string("job-") + process + std::to_string(i), "source", password(process, i)));
    return calls;
  };
  // `std::launch::async` matters: under the default policy a call may be put off until `get()`,
  // and the two processes would then run one after the other without competing.
  auto first = std::async(std::launch::async, [&] { return run(home, stores_of('a')); });
  auto second = std::async(std::launch::async, [&] { return run(home, stores_of('b')); });
  std::vector<Json> answers = first.get();
  for (const Json& answer : second.get()) answers.push_back(answer);
  EXPECT_EQ(answers, std::vector<Json>(2 * kEach, ok(nullptr)));

  Vault vault = read_vault_text(*read_file(home.app_dir() / "vault.enc"));
  // Deriving the key once and decrypting here avoids 300 loads through the driver. It also shows
  // that both processes used the same device secret and salt.
  VaultKey key = *derive_key(device_secret(), vault.salt);
  int found = 0;
  for (char process : {'a', 'b'})
    for (int i = 0; i < kEach; ++i) {
      auto entry = vault.entries.find(entry_key(std::string("job-") + process + std::to_string(i), "source"));
      // A missing entry is skipped and only leaves `found` short, so lost updates show up as one
      // wrong total and not as a failure for each password.
      if (entry == vault.entries.end()) continue;
      auto plain = decrypt_entry(key, entry->second);
      EXPECT_EQ(plain ? *plain : plain.error(), password(process, i));
      found += plain.ok();
    }
  EXPECT_EQ(found, 2 * kEach);
  // The size check complements `found`: 2 × 150 entries were found and decrypted, and there are no
  // others beside them.
  EXPECT_EQ(vault.entries.size(), std::size_t{2 * kEach});
}

// This process stores a password; the keyring then loses the device secret, and another process
// finds the vault unreadable, resets it and stores its own under a new secret. This process's
// next store goes under the keyring's secret of now, so a later process reads it; with the
// keyring's secret gone it answers so, never "ok".
TEST_F(VaultKeyring, AStoreAfterAnotherProcessesResetIsReadByTheNextProcess) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", keyring_.bus_address().c_str(), 1);
  DriverHome home;
  std::filesystem::create_directories(home.app_dir());
  // This state lives through the whole test while other processes change the vault and the keyring
  // beneath it, so anything it remembers can go out of date.
  VaultState here(std::make_shared<SecretServiceKeystore>(), [&home] { return home.app_dir() / "vault.enc"; });
  ASSERT_TRUE(store_credential_entry(here, "p", "source", "first", std::nullopt));
  auto clear_secret = [&] {
    ASSERT_EQ(keyring_.secret_tool({"clear", "service", "com.korvanta.app", "account", "vault-device-secret"}).exit_code,
              0);
  };
  ASSERT_NO_FATAL_FAILURE(clear_secret());
  // The same state stored a password a moment ago, yet it must notice that the secret is gone.
  // Writing under a remembered key would report success for a password that no later process could
  // read.
  EXPECT_EQ(store_credential_entry(here, "p", "destination", "lost", std::nullopt).error(),
            "VAULT_UNAVAILABLE:keystore-missing");
  // The three calls run in order in one process: the load finds the secret missing, the reset
  // clears the way, and the store then creates a new secret and vault.
  EXPECT_EQ(run(home, {load("p", "source"), driver_call("reset_vault"), store("q", "source", "theirs")}),
            (std::vector<Json>{error("VAULT_UNAVAILABLE:keystore-missing"), ok(nullptr), ok(nullptr)}));
  ASSERT_TRUE(store_credential_entry(here, "p", "source", "second", std::nullopt));
  // Reading "theirs" as well shows that the store from this process added to the vault of the
  // other one and did not overwrite it with its own older content.
  EXPECT_EQ(run(home, {load("p", "source"), load("q", "source")}), (std::vector<Json>{ok("second"), ok("theirs")}));
  ASSERT_NO_FATAL_FAILURE(clear_secret());
  EXPECT_EQ(store_credential_entry(here, "p", "source", "third", std::nullopt).error(),
            "VAULT_UNAVAILABLE:keystore-missing");
}

TEST_F(VaultKeyring, WithoutABusNothingIsWritten) {
  DriverHome home;
  auto answers = run(home, {store("job_1", "source", "imap-pass")},
                     {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}});
  ASSERT_EQ(answers.size(), 1u);
  // `value` with a default returns "" when there is no "error" member, so an unexpected "ok"
  // answer fails the check and is printed instead of throwing.
  EXPECT_TRUE(answers[0].value("error", "").starts_with("Keystore: ")) << answers[0];
  EXPECT_FALSE(entry_exists(home.app_dir() / "vault.enc"));
}

TEST_F(VaultKeyring, CredentialAndVaultCommands) {
  DriverHome home;
  struct Step {
    Json call;
    Json answer;
  };
  // The steps share one process and one vault, so their order matters: the first three run before
  // any vault exists. Profiles "p" and "p1" show that a deletion matches the whole id, since
  // deleting "p" must leave "p1" readable. The refused blank id is followed by a load to show that
  // it deleted nothing.
  std::vector<Step> steps = {
      {driver_call("get_vault_mode"), ok("")},
      {driver_call("check_master_password", {{"master", "m"}}), ok(false)},
      {driver_call("reset_vault"), ok(nullptr)},
      {store("p", "source", "p-src"), ok(nullptr)},
      {store("p", "source", "p-src-2"), ok(nullptr)},
      {store("p1", "source", "p1-src"), ok(nullptr)},
      {driver_call("get_vault_mode"), ok("device")},
      {driver_call("delete_profile_credentials", {{"profileId", "   "}}),
       error("A profile id is required to delete credentials.")},
      {load("p", "source"), ok("p-src-2")},
      {driver_call("delete_profile_credentials", {{"profileId", "p"}}), ok(nullptr)},
      {load("p", "source"), error("Password not found.")},
      {load("p1", "source"), ok("p1-src")},
      {driver_call("store_credential", {{"profileId", "p"}, {"key", "source"}}),
       error("invalid args `password` for command `store_credential`: command store_credential missing required key password")},
  };
  std::vector<Json> calls;
  for (const auto& step : steps) calls.push_back(step.call);
  auto answers = run(home, calls);
  // A short list of answers ends the test here, before the loop could index past its end.
  ASSERT_EQ(answers.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(answers[i], steps[i].answer) << steps[i].call;
}

TEST_F(VaultKeyring, MasterPasswordIsCheckedWithoutWriting) {
  DriverHome home;
  // The store with a master password creates the vault, which makes "m" the right password for the
  // checks that follow.
  run(home, {store("p", "source", "pw", "m")});
  std::string before = *read_file(home.app_dir() / "vault.enc");
  // A wrong master password is an ordinary `false` for the check command, but a decryption error
  // for a load, which cannot deliver a password without the key.
  EXPECT_EQ(run(home, {driver_call("check_master_password", {{"master", "m"}}),
                       driver_call("check_master_password", {{"master", "x"}}), driver_call("get_vault_mode"),
                       load("p", "source", "m"), load("p", "source", "x")}),
            (std::vector<Json>{ok(true), ok(false), ok("master"), ok("pw"),
                               error("Decryption failed — wrong key or corrupted data.")}));
  EXPECT_EQ(*read_file(home.app_dir() / "vault.enc"), before);
}

TEST_F(VaultKeyring, ResetsInOneSecondAndTheSameSecretAfterwards) {
  DriverHome home;
  run(home, {store("p", "source", "pw")});
  std::string secret = device_secret();
  // Deleting writes a vault without deriving a key, so both resets fall into one second.
  auto answers = run(home, {driver_call("reset_vault"), driver_call("delete_profile_credentials", {{"profileId", "x"}}),
                            driver_call("reset_vault"), store("p", "source", "pw2"), load("p", "source")});
  EXPECT_EQ(answers, (std::vector<Json>{ok(nullptr), ok(nullptr), ok(nullptr), ok(nullptr), ok("pw2")}));
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(home.app_dir()))
    if (entry.path().filename().string().starts_with("vault.enc.bad-")) aside.push_back(entry.path().filename());
  // Directory order is unspecified. Sorting also puts a plain name before the same name with "-2",
  // because a prefix sorts before its longer form.
  std::sort(aside.begin(), aside.end());
  ASSERT_EQ(aside.size(), 2u);
  // Two resets in one second: the second name carries a suffix (two seconds give two plain names).
  if (aside[0].size() != aside[1].size()) {
    EXPECT_EQ(aside[1], aside[0] + "-2");
  }
  // A reset sets the vault file aside but keeps the device secret, so the store afterwards reuses
  // it and does not make a new one.
  EXPECT_EQ(device_secret(), secret);
}

TEST_F(VaultKeyring, AnExportFromOneHomeImportsOnAnotherWithItsOwnKeyring) {
  const std::string job_1 = "profile_1766041200000_work01", job_2 = "profile_1766041200001_home02";
  const std::string profiles = R"([{"id":")" + job_1 + R"(","name":"Work ✓"},{"id":")" + job_2 + R"(","name":"Home"}])";
  DriverHome a;
  auto exported = run(a, {store(job_1, "source", "pass-1"), store(job_2, "destination", "pass-2"),
                          driver_call("export_profiles", {{"profilesJson", profiles}, {"password", "export-pass"}})});
  ASSERT_EQ(exported.size(), 3u);
  ASSERT_TRUE(exported[2].contains("ok")) << exported[2];
  std::string bundle = exported[2]["ok"];

  KeyringSession other_keyring;
  DriverHome b;
  // This calls `run` on the home itself because the fixture's `run` would put the process on the
  // first keyring. The wrong password comes first, so the successful import after it also shows
  // that the failed attempt left nothing in the way.
  auto result = b.run({driver_call("import_profiles", {{"bundleJson", bundle}, {"password", "wrong-pass"}}),
                       driver_call("import_profiles", {{"bundleJson", bundle}, {"password", "export-pass"}}),
                       load(job_1, "source"), load(job_2, "destination")},
                      {}, other_keyring.env());
  EXPECT_EQ(result.answers, (std::vector<Json>{error("Wrong password or corrupted file."), ok(profiles),
                                               ok("pass-1"), ok("pass-2")}))
      << result.err;
  auto secret_b = other_keyring.secret_tool({"lookup", "service", "com.korvanta.app", "account", "vault-device-secret"});
  EXPECT_EQ(secret_b.out.size(), 64u);
  // The two homes have different device secrets, so the imported passwords can be read only
  // because they were encrypted anew under the second home's own key.
  EXPECT_NE(secret_b.out, device_secret());
}

// Another home holds saved jobs with the bundle's ids, each with a password; the bundle carries a
// password for one record and none for the other. The saved jobs and their passwords stay as they
// were; the records come back under new ids, the first with its own password.
TEST_F(VaultKeyring, AnImportBesideSavedJobsOfTheSameIds) {
  // The bundle has two records but only "job_1" gets a password, so "job_2" tests that a record
  // without one does not pick up the saved job's "mine-2".
  const std::string profiles = R"([{"id":"job_1","name":"Theirs 1"},{"id":"job_2","name":"Theirs 2"}])";
  DriverHome a;
  auto exported = run(a, {store("job_1", "source", "theirs-1"),
                          driver_call("export_profiles", {{"profilesJson", profiles}, {"password", "export-pass"}})});
  ASSERT_TRUE(exported[1].contains("ok")) << exported[1];
  auto saved = [](const std::string& id, const std::string& name) {
    // `dataJson` is itself JSON text, so the object is dumped to a string before it goes into the
    // call.
    return driver_call("db_save_profile", {{"id", id}, {"name", name}, {"dataJson", Json{{"id", id}, {"name", name}}.dump()}});
  };
  DriverHome b;
  // The saved jobs must exist before the import, which is the fifth call and so answer 4;
  // otherwise their ids would not clash with those in the bundle.
  auto imported = run(b, {saved("job_1", "Mine 1"), store("job_1", "source", "mine-1"), saved("job_2", "Mine 2"),
                          store("job_2", "source", "mine-2"),
                          driver_call("import_profiles", {{"bundleJson", exported[1]["ok"]}, {"password", "export-pass"}})});
  ASSERT_TRUE(imported[4].contains("ok")) << imported[4];
  // The import answers with the records as JSON text, so it is parsed again. The records keep the
  // bundle's order, which ties the first new id to "Theirs 1".
  Json records = Json::parse(imported[4]["ok"].get<std::string>());
  ASSERT_EQ(records.size(), 2u);
  const std::string first = records[0]["id"], second = records[1]["id"];
  for (const auto& id : {first, second}) EXPECT_TRUE(std::regex_match(id, std::regex("profile_[0-9]+_[0-9a-z]{6}"))) << id;
  EXPECT_NE(first, second);
  EXPECT_EQ(records[0]["name"], "Theirs 1");
  auto after = run(b, {load("job_1", "source"), load("job_2", "source"), load(first, "source"), load(second, "source"),
                       driver_call("db_load_profiles")});
  // The last answer is the list of saved jobs and is left out here, because it is compared
  // separately below.
  EXPECT_EQ(std::vector<Json>(after.begin(), after.end() - 1),
            (std::vector<Json>{ok("mine-1"), ok("mine-2"), ok("theirs-1"), error("Password not found.")}));
  std::map<std::string, std::string> rows;
  for (const auto& row : after.back()["ok"]) rows[row["id"]] = row["name"];
  // Only the two original jobs are listed: the import returns its records and stores their
  // passwords, but does not save the jobs themselves. The map makes the comparison independent of
  // row order.
  EXPECT_EQ(rows, (std::map<std::string, std::string>{{"job_1", "Mine 1"}, {"job_2", "Mine 2"}}));
}

// A bundle's job with an id the program does not make ("profile", with which with "_" every id the
// program makes begins) is imported under a fresh id. Deleting it as the page does, and deleting a
// job of the id "profile", takes that job's own passwords and leaves every other job's.
TEST_F(VaultKeyring, DeletingAnImportedJobDeletesItsOwnPasswordsOnly) {
  DriverHome a;
  auto exported = run(a, {store("profile", "source", "theirs"),
                          driver_call("export_profiles", {{"profilesJson", R"([{"id":"profile","name":"Theirs"}])"},
                                                          {"password", "export-pass"}})});
  ASSERT_TRUE(exported[1].contains("ok")) << exported[1];

  // Both ids begin with "profile_". An entry such as "profile_1766041200000_a0z9bk_source" would
  // therefore fall to a deletion of "profile" that matched by prefix alone.
  const std::vector<std::string> mine = {"profile_1766041200000_a0z9bk", "profile_1766041300000_q7w2ee"};
  std::vector<Json> calls;
  for (const auto& id : mine) {
    calls.push_back(driver_call("db_save_profile", {{"id", id}, {"name", id}, {"dataJson", Json{{"id", id}}.dump()}}));
    // Each password contains its own id and key, so a load that returned another job's entry would
    // not pass for the right one.
    calls.push_back(store(id, "source", id + "-source"));
    calls.push_back(store(id, "destination", id + "-destination"));
  }
  calls.push_back(driver_call("import_profiles", {{"bundleJson", exported[1]["ok"]}, {"password", "export-pass"}}));
  DriverHome b;
  auto imported = run(b, calls);
  ASSERT_TRUE(imported.back().contains("ok")) << imported.back();
  Json records = Json::parse(imported.back()["ok"].get<std::string>());
  ASSERT_EQ(records.size(), 1u);
  const std::string fresh = records[0]["id"];
  EXPECT_TRUE(std::regex_match(fresh, std::regex("profile_[0-9]+_[0-9a-z]{6}"))) << fresh;
  EXPECT_EQ(records[0]["name"], "Theirs");

  // The imported password is loaded first to show that it was there to delete. Then the job's row
  // and its passwords are removed by separate calls, and the deletion under the bare id "profile"
  // comes before the four loads that must still succeed.
  auto after = run(b, {load(fresh, "source"), driver_call("db_delete_profile", {{"id", fresh}}),
                       driver_call("delete_profile_credentials", {{"profileId", fresh}}), load(fresh, "source"),
                       driver_call("delete_profile_credentials", {{"profileId", "profile"}}), load(mine[0], "source"),
                       load(mine[0], "destination"), load(mine[1], "source"), load(mine[1], "destination")});
  EXPECT_EQ(after, (std::vector<Json>{ok("theirs"), ok(nullptr), ok(nullptr), error("Password not found."), ok(nullptr),
                                      ok(mine[0] + "-source"), ok(mine[0] + "-destination"), ok(mine[1] + "-source"),
                                      ok(mine[1] + "-destination")}));
}

}  // namespace
}  // namespace korvanta
