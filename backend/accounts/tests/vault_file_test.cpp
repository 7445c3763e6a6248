/*
 * Exercises saving and loading of the vault file on a real temporary folder. Tests place a file,
 * folder, pipe or link at the vault's path, call `load_vault` or `save_vault`, and then inspect
 * both the result and what is left on disk. Content that does not parse as a vault is moved to a
 * ".bad" name, whereas something that is not a regular file, or is too large, stays where it is
 * and is reported as a read failure. Saving goes through "vault.enc.tmp", so a failed save must
 * leave the previous content in place.
 */
#include "accounts/vault_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "common/file_io.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

Vault vault_in_mode(const char* mode) {
  Vault vault;
  vault.mode = mode;
  return vault;
}

class VaultFile : public ::testing::Test {
 protected:
  fs::path path() const { return dir_.path() / "vault.enc"; }
  fs::path bad() const { return dir_.path() / "vault.enc.bad"; }
  // A failed read turns into "<missing>", so a comparison with expected text fails with a readable
  // message instead of dereferencing an empty result.
  std::string content(const fs::path& p) const { return read_file(p).value_or("<missing>"); }

  testkit::TempDir dir_;
};

TEST_F(VaultFile, FreshVaultIsWrittenByteForByte) {
  ASSERT_TRUE(save_vault(path(), Vault{}));
  // The exact text pins the member order, the two-space indent and the absence of a final newline.
  EXPECT_EQ(content(path()),
            "{\n  \"mode\": \"\",\n  \"salt\": \"\",\n  \"entries\": {},\n  \"kdf_version\": 0,\n"
            "  \"device_secret\": \"\",\n  \"keystore_owned\": false\n}");
  struct stat info {};
  ASSERT_EQ(::stat(path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(VaultFile, RoundTripsWithEntriesInKeyOrder) {
  Vault vault{"device", "00ff", {{"p2_source", {"aa", "bb"}}, {"p1_destination", {"cc", "dd"}}}, 2, "keyring", true};
  ASSERT_TRUE(save_vault(path(), vault));
  std::string text = content(path());
  // The entries were given with p2 first, so finding p1 earlier in the text shows that the order
  // comes from the keys and not from insertion.
  EXPECT_LT(text.find("p1_destination"), text.find("p2_source"));
  EXPECT_NE(text.find("\"p1_destination\": {\n      \"nonce\": \"cc\",\n      \"data\": \"dd\"\n    }"),
            std::string::npos)
      << text;
  auto loaded = load_vault(path());
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->mode, "device");
  EXPECT_EQ(loaded->entries, vault.entries);
  EXPECT_EQ(loaded->kdf_version, 2u);
  EXPECT_EQ(loaded->device_secret, "keyring");
  EXPECT_TRUE(loaded->keystore_owned);
}

TEST_F(VaultFile, MissingFileIsTheEmptyVaultAndWritesNothing) {
  auto loaded = load_vault(path());
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->mode.empty() && loaded->salt.empty() && loaded->entries.empty());
  EXPECT_FALSE(entry_exists(path()));
}

TEST_F(VaultFile, OptionalMembersDefaultAndUnknownOnesAreDropped) {
  // `write_file` yields something false on success, the reverse of `save_vault`, hence
  // ASSERT_FALSE. The unknown member "extra" appears twice here and is still accepted, unlike a
  // repeated "salt".
  ASSERT_FALSE(write_file(path(), R"(  {"extra": [1, {"x": 2}], "mode": "", "salt": "", "entries": {},
      "extra": null}  )"));
  auto loaded = load_vault(path());
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->kdf_version, 0u);
  EXPECT_EQ(loaded->device_secret, "");
  EXPECT_FALSE(loaded->keystore_owned);
  ASSERT_TRUE(save_vault(path(), *loaded));
  EXPECT_EQ(content(path()).find("extra"), std::string::npos);
}

TEST_F(VaultFile, RepeatedEntryKeyTakesTheLaterOne) {
  ASSERT_FALSE(write_file(path(), R"({"mode": "", "salt": "", "entries": {
      "p_source": {"nonce": "01", "data": "02"}, "p_source": {"data": "04", "junk": 1, "nonce": "03"}}})"));
  auto loaded = load_vault(path());
  ASSERT_TRUE(loaded) << loaded.error();
  // The later entry replaces the earlier one as a whole, and its members are matched by name:
  // "data" precedes "nonce" in the file, yet the nonce is "03".
  EXPECT_EQ(loaded->entries.at("p_source"), (EncryptedEntry{"03", "04"}));
}

TEST_F(VaultFile, DamagedFilesAreSetAside) {
  const std::string base = R"("salt": "", "entries": {})";
  // Each case breaks one rule. For instance, 4294967296 is 2^32, one more than an unsigned 32-bit
  // number can hold, and "salt twice" repeats the salt that `base` already contains.
  std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not json", "not json"},
      {"entries missing", R"({"mode": "", "salt": ""})"},
      {"mode missing", "{" + base + "}"},
      {"kdf_version -1", R"({"mode": "", )" + base + R"(, "kdf_version": -1})"},
      {"kdf_version beyond 32 bits", R"({"mode": "", )" + base + R"(, "kdf_version": 4294967296})"},
      {"text after the brace", R"({"mode": "", )" + base + "} x"},
      {"salt twice", R"({"mode": "", "salt": "", )" + base + "}"},
      {"entry with two nonces", R"({"mode": "", "salt": "", "entries": {"p_k": {"nonce": "a", "nonce": "b", "data": "c"}}})"},
      {"entry without data", R"({"mode": "", "salt": "", "entries": {"p_k": {"nonce": "a"}}})"},
      {"mode of the wrong type", R"({"mode": 1, )" + base + "}"},
      {"keystore_owned as text", R"({"mode": "", )" + base + R"(, "keystore_owned": "false"})"},
      {"invalid UTF-8 in a string", "{\"mode\": \"\xff\", " + base + "}"},
      {"an array", "[]"},
  };
  for (const auto& [what, text] : cases) {
    // Without this removal the next damaged file would get a numbered name, and `bad()` would
    // still hold the previous case's text.
    fs::remove(bad());
    ASSERT_FALSE(write_file(path(), text));
    auto loaded = load_vault(path());
    ASSERT_FALSE(loaded) << what;
    EXPECT_EQ(loaded.error(), "VAULT_UNAVAILABLE:damaged") << what;
    EXPECT_EQ(content(bad()), text) << what;
    EXPECT_FALSE(entry_exists(path())) << what;
    // The first load moved the file away, so the second finds none and returns the empty vault:
    // the damage is reported once.
    auto next = load_vault(path());
    ASSERT_TRUE(next) << what;
    EXPECT_TRUE(next->entries.empty()) << what;
  }
}

TEST_F(VaultFile, EachDamagedVaultKeepsANameOfItsOwn) {
  // With this folder in the way the third vault must skip from ".bad.1" to ".bad.3". The folder
  // must also stay empty, which rules out a file being moved into it.
  fs::create_directory(dir_.path() / "vault.enc.bad.2");  // a name taken by something else
  const std::vector<std::pair<std::string, const char*>> damaged = {
      {"first damaged vault", "vault.enc.bad"}, {"second", "vault.enc.bad.1"}, {"third", "vault.enc.bad.3"}};
  for (const auto& [text, kept_as] : damaged) {
    ASSERT_FALSE(write_file(path(), text));
    EXPECT_EQ(load_vault(path()).error(), "VAULT_UNAVAILABLE:damaged") << text;
  }
  for (const auto& [text, kept_as] : damaged) EXPECT_EQ(content(dir_.path() / kept_as), text) << kept_as;
  EXPECT_TRUE(fs::is_empty(dir_.path() / "vault.enc.bad.2"));
}

// The link is reported as a link and not followed; following it would lead to /dev/zero, which
// never ends. None of these is set aside as damaged, so the path stays occupied.
TEST_F(VaultFile, AFolderOrANamedPipeInItsPlaceIsAReadFailureNamingIt) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> place;
    const char* kind;
  } cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
      {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a named pipe"},
      {"link", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path());
    c.place(path());
    auto loaded = load_vault(path());  // a pipe no one writes to must not hold it up
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.failure().kind, FailureKind::ReadFailed);
    EXPECT_EQ(loaded.error(), "READ_FAILED:" + path().string() + ": not a regular file (" + c.kind + ")");
    EXPECT_TRUE(entry_exists(path()));
  }
}

// The bytes this process has read through system calls so far.
std::uint64_t bytes_read_so_far() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  // The file consists of pairs such as "rchar: 1234", so reading a word and a number at a time
  // walks through it line by line.
  while (io >> key >> value)
    if (key == "rchar:") return value;
  ADD_FAILURE() << "no rchar in /proc/self/io";
  return 0;
}

// A vault longer than any the program writes is refused by its size, before a byte of it is read,
// and kept where it is; one of the limit's length is read, and none longer is written.
TEST_F(VaultFile, AVaultBeyondItsLimitIsRefusedBySize) {
  {
    int fd = ::open(path().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);  // 2 GiB, sparse
    ::close(fd);
  }
  std::uint64_t before = bytes_read_so_far();
  auto loaded = load_vault(path());
  // The difference is not zero even if the vault is untouched, because reading /proc/self/io
  // itself adds to the counter. The bound leaves room for that and is still tiny beside 2 GiB.
  EXPECT_LT(bytes_read_so_far() - before, 4096u);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.failure().kind, FailureKind::ReadFailed);
  EXPECT_EQ(loaded.error(), "READ_FAILED:" + path().string() + ": larger than expected");
  EXPECT_EQ(fs::file_size(path()), std::uint64_t{2} << 30);
  EXPECT_FALSE(entry_exists(bad()));

  std::string text = *vault_text(vault_in_mode("device"));
  // JSON allows trailing spaces, so the padding brings the file to exactly the limit without
  // changing what it means.
  text.resize(kVaultFileLimit, ' ');
  ASSERT_FALSE(write_file(path(), text));
  auto at_limit = load_vault(path());
  ASSERT_TRUE(at_limit) << at_limit.error();
  EXPECT_EQ(at_limit->mode, "device");

  Vault too_long = vault_in_mode("master");
  // The data alone fills the limit, so the surrounding JSON pushes the text over it.
  too_long.entries["p_source"] = {"00", std::string(kVaultFileLimit, 'a')};
  auto saved = save_vault(path(), too_long);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), "Failed to write vault: it would be larger than 16 MiB");
  // The refused save left the padded file from the previous step in place, so the mode is still
  // "device" and not "master".
  EXPECT_EQ(load_vault(path())->mode, "device");
}

TEST_F(VaultFile, LeftOverTemporaryFileIsReplaced) {
  ASSERT_FALSE(write_file(dir_.path() / "vault.enc.tmp", "half"));
  ASSERT_TRUE(save_vault(path(), vault_in_mode("device")));
  EXPECT_EQ(load_vault(path())->mode, "device");
  EXPECT_FALSE(entry_exists(dir_.path() / "vault.enc.tmp"));
}

TEST_F(VaultFile, FailedRenameKeepsTheOldVaultAndLeavesNoTemporaryFile) {
  // A folder with content in the vault's place refuses the rename.
  fs::create_directory(path());
  // A file cannot be renamed onto a folder, so the save fails after the temporary file is written
  // and has to remove that file itself.
  ASSERT_FALSE(write_file(path() / "keep", "old"));
  auto saved = save_vault(path(), vault_in_mode("device"));
  ASSERT_FALSE(saved);
  EXPECT_TRUE(saved.error().starts_with("Failed to write vault: ")) << saved.error();
  EXPECT_EQ(content(path() / "keep"), "old");
  EXPECT_FALSE(entry_exists(dir_.path() / "vault.enc.tmp"));
}

TEST_F(VaultFile, FailedWriteKeepsTheOldVault) {
  ASSERT_TRUE(save_vault(path(), vault_in_mode("master")));
  std::string before = content(path());
  fs::create_directory(dir_.path() / "vault.enc.tmp");  // cannot be removed by unlink nor created anew
  // The file inside keeps the folder from being removed even by a call that deletes empty folders,
  // so the save cannot create its temporary file.
  ASSERT_FALSE(write_file(dir_.path() / "vault.enc.tmp" / "x", ""));
  auto saved = save_vault(path(), vault_in_mode("device"));
  ASSERT_FALSE(saved);
  EXPECT_TRUE(saved.error().starts_with("Failed to write vault: ")) << saved.error();
  EXPECT_EQ(content(path()), before);
}

}  // namespace
}  // namespace korvanta
