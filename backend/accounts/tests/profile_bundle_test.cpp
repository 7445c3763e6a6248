#include "accounts/profile_bundle.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "accounts/credentials.hpp"
#include "accounts/tests/vault_fixture.hpp"
#include "common/json.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testing::VaultHome;

const std::string kProfiles = R"([{"id":"job_a","name":"A"},{"id":"job_b","name":"B ✓"}])";
const std::string kPassword = "export-pass";

std::string exported(VaultHome& home) {
  auto text = export_bundle(home.state, kProfiles, kPassword);
  EXPECT_TRUE(text) << text.error();
  return text ? *text : "";
}

TEST(ProfileBundle, MovesSavedJobsAndPasswordsToAnotherHome) {
  VaultHome a;
  ASSERT_TRUE(store_credential_entry(a.state, "job_a", "source", "pa-src", std::nullopt));
  ASSERT_TRUE(store_credential_entry(a.state, "job_b", "destination", "pb-dst", std::nullopt));
  std::string bundle = exported(a);
  Json parsed = Json::parse(bundle);
  std::vector<std::string> keys;
  for (const auto& [key, value] : parsed.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"version", "salt", "profiles", "credentials"}));
  EXPECT_EQ(parsed["version"], 2);
  EXPECT_TRUE(bundle.starts_with("{\n  \"version\": 2,\n  \"salt\": \""));
  EXPECT_NE(bundle, exported(a));  // fresh salt and nonces

  VaultHome b;
  auto profiles = import_bundle(b.state, b.saved_jobs(), bundle, kPassword);
  ASSERT_TRUE(profiles) << profiles.error();
  EXPECT_EQ(*profiles, kProfiles);
  EXPECT_EQ(*load_credential_entry(b.state, "job_a", "source", std::nullopt), "pa-src");
  EXPECT_EQ(*load_credential_entry(b.state, "job_b", "destination", std::nullopt), "pb-dst");
  Vault vault = b.vault();
  EXPECT_EQ(vault.mode, "device");
  EXPECT_EQ(vault.kdf_version, 2u);
  EXPECT_NE(b.keystore->entries.at("vault-device-secret"), a.keystore->entries.at("vault-device-secret"));
}

// A bundle written by hand with the given credential map and records.
std::string bundle_with(const std::string& credentials, std::uint32_t version = 2, const std::string& profiles = "[]") {
  ExportBundle bundle;
  bundle.version = version;
  bundle.salt = "00112233445566778899aabbccddeeff";
  VaultKey key = *derive_key(kPassword, bundle.salt);
  bundle.profiles = *encrypt_entry(key, profiles);
  bundle.credentials = *encrypt_entry(key, credentials);
  return write_export_bundle(bundle);
}

TEST(ProfileBundle, ImportFailures) {
  std::string good = bundle_with("{}");
  Json without_credentials = Json::parse(good);
  without_credentials.erase("credentials");
  std::string twice_nonce = good;
  twice_nonce.replace(twice_nonce.find("\"nonce\""), 7, "\"nonce\": \"00\", \"nonce\"");
  struct Case {
    const char* what;
    std::string bundle;
    std::string password;
    std::string error;
  };
  std::vector<Case> cases = {
      {"wrong password", good, "wrong-pass", "Wrong password or corrupted file."},
      {"version 3, wrong password", bundle_with("{}", 3), "wrong-pass",
       "Unsupported export version: 3. Please re-export from the latest app."},
      {"version 1", bundle_with("{}", 1), kPassword, "Unsupported export version: 1. Please re-export from the latest app."},
      {"no credentials", without_credentials.dump(), kPassword, "Invalid export file."},
      {"not JSON", "hello", kPassword, "Invalid export file."},
      {"text after the bundle", good + " x", kPassword, "Invalid export file."},
      {"negative version", R"({"version": -2, "salt": "", "profiles": {"nonce": "", "data": ""},
         "credentials": {"nonce": "", "data": ""}})", kPassword, "Invalid export file."},
      {"two nonces", twice_nonce, kPassword, "Invalid export file."},
      {"credentials not a map", bundle_with("[1]"), kPassword, "Invalid credentials data: expected a map"},
      {"records not an array", bundle_with("{}", 2, R"({"id":"job"})"), kPassword, "Invalid export file."},
      {"records not JSON", bundle_with("{}", 2, "[{]"), kPassword, "Invalid export file."},
      {"records nested too deep", bundle_with("{}", 2, std::string(40, '[') + std::string(40, ']')), kPassword,
       "Invalid export file."},
  };
  for (const Case& c : cases) {
    VaultHome home;
    auto profiles = import_bundle(home.state, home.saved_jobs(), c.bundle, c.password);
    ASSERT_FALSE(profiles) << c.what;
    EXPECT_EQ(profiles.error(), c.error) << c.what;
    EXPECT_FALSE(entry_exists(home.path())) << c.what;
  }
}

std::vector<std::string> ids_of(const Json& records) {
  std::vector<std::string> ids;
  for (const auto& r : records) ids.push_back(r.is_object() ? r.value("id", "-") : "-");
  return ids;
}

// Records with the ids of the user's saved jobs, with and without passwords, or with an id the
// program does not make, come back as new jobs with their own passwords; the user's jobs and
// passwords stay as they were.
TEST(ProfileBundle, AnImportNeverChangesASavedJobOrItsPasswords) {
  VaultHome home;
  home.saved_ids = {"job_1", "job_2"};
  ASSERT_TRUE(store_credential_entry(home.state, "job_1", "source", "users-1", std::nullopt));
  ASSERT_TRUE(store_credential_entry(home.state, "job_2", "source", "users-2", std::nullopt));
  ASSERT_TRUE(store_credential_entry(home.state, "left", "source", "users-left", std::nullopt));  // no saved job
  const std::string records = R"([{"id":"job_1","name":"same id, a password"},{"id":"job_2","name":"same id, none"},)"
                              R"({"id":"left","name":"id of passwords left behind"},{"id":"job_3","name":"a free id"},)"
                              R"({"id":"job_3","name":"that id again"},{"id":"job","name":"not an id made here"},)"
                              R"({"name":"no id"},"not a record"])";
  const std::string credentials = R"({"job_1_source":"bundle-1","left_source":"bundle-left",)"
                                  R"("job_3_destination":"bundle-3","job_source":"bundle-job","plain":"x",)"
                                  R"("elsewhere_source":"y"})";
  auto imported = import_bundle(home.state, home.saved_jobs(), bundle_with(credentials, 2, records), kPassword);
  ASSERT_TRUE(imported) << imported.error();
  Json placed = Json::parse(*imported);
  EXPECT_EQ(ids_of(placed), (std::vector<std::string>{"new_1", "new_2", "new_3", "job_3", "new_4", "new_5", "-", "-"}));
  EXPECT_EQ(placed[1]["name"], "same id, none");
  std::map<std::string, std::string> passwords;
  for (const auto& [key, entry] : home.vault().entries) {
    auto cut = key.rfind('_');
    passwords[key] = *load_credential_entry(home.state, key.substr(0, cut), key.substr(cut + 1), std::nullopt);
  }
  EXPECT_EQ(passwords, (std::map<std::string, std::string>{{"job_1_source", "users-1"},
                                                           {"job_2_source", "users-2"},
                                                           {"left_source", "users-left"},
                                                           {"new_1_source", "bundle-1"},
                                                           {"new_3_source", "bundle-left"},
                                                           {"new_5_source", "bundle-job"},
                                                           {"job_3_destination", "bundle-3"}}));
}

TEST(ProfileBundle, AMasterVaultIsNotExported) {
  VaultHome home;
  ASSERT_TRUE(store_credential_entry(home.state, "p", "source", "pw", std::string("m")));
  auto text = export_bundle(home.state, kProfiles, kPassword);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), "Master-password vaults require the master password for export.");
}

TEST(ProfileBundle, ExportWithoutAVaultCarriesNoPasswords) {
  VaultHome a;
  std::string bundle = exported(a);
  VaultHome b;
  ASSERT_TRUE(import_bundle(b.state, b.saved_jobs(), bundle, kPassword));
  EXPECT_TRUE(b.vault().entries.empty());
}

class BundleFile : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, std::size_t size, char fill = 'a') {
    fs::path p = dir_.path() / name;
    EXPECT_FALSE(write_file(p, std::string(size, fill)));
    return p;
  }
  std::string read(const fs::path& p) {
    auto text = read_bundle_file(p);
    return text ? "size " + std::to_string(text->size()) : text.error();
  }
  testkit::TempDir dir_;
};

TEST_F(BundleFile, NamesSizesAndKinds) {
  const std::string not_bundle = "Not an exported profile file (.korvanta).";
  const std::string too_large = "The file is too large for a profile export (limit 5 MB).";
  fs::path target = write("real.korvanta", 3);
  fs::create_symlink(target, dir_.path() / "link.korvanta");
  fs::create_directory(dir_.path() / "folder.korvanta");
  ::mkfifo((dir_.path() / "pipe.korvanta").c_str(), 0600);
  ASSERT_FALSE(write_file(dir_.path() / "bad.korvanta", "ok \xff"));
  std::vector<std::pair<fs::path, std::string>> cases = {
      {write("exact.korvanta", kBundleFileLimit), "size 5242880"},
      {write("over.korvanta", kBundleFileLimit + 1), too_large},
      {write("UPPER.KORVANTA", 4), "size 4"},
      {write("x.korvanta.txt", 4), not_bundle},
      {write("korvanta", 4), not_bundle},
      {write(".korvanta", 4), not_bundle},
      {write("x.korvant", 4), not_bundle},
      {dir_.path() / "link.korvanta", not_bundle},
      {dir_.path() / "folder.korvanta", "Could not read the file: Is a directory"},
      {dir_.path() / "pipe.korvanta", not_bundle},
      {dir_.path() / "missing.korvanta", "Could not read the file: No such file or directory"},
      {dir_.path() / "bad.korvanta", "Not an exported profile file (not text)."},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(read(path), expected) << path;
}

}  // namespace
}  // namespace korvanta
