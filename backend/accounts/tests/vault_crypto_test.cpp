/*
 * Checks key derivation and entry encryption through their public functions. Derived keys are
 * compared as hex with a fixed vector and with the argon2 command-line tool. Entries are
 * encrypted, altered as hex text and handed back to decryption, which must return the plaintext or
 * an error with the expected opening. The tests share no state, and `key_of` supplies keys without
 * running the slow derivation.
 */
#include "accounts/vault_crypto.hpp"

#include <gtest/gtest.h>

#include "testkit/run_process.hpp"

namespace korvanta {
namespace {

using testkit::run_process;

VaultKey key_of(char fill) {
  VaultKey key;
  key.fill(static_cast<std::uint8_t>(fill));
  return key;
}

std::string key_hex(const VaultKey& key) {
  return hex_encode(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

TEST(DeriveKey, KnownVector) {
  auto key = derive_key("correct horse", "00112233445566778899aabbccddeeff");
  ASSERT_TRUE(key) << key.error();
  EXPECT_EQ(key_hex(*key), "29e26b091239e2c0f7c59376c8c16b7ef454bc73248764d13f04ad4a0780ce49");
}

// The reference tool salts with the same text and label, so the raw hashes must agree.
TEST(DeriveKey, AgreesWithTheArgon2Tool) {
  // The empty salt still works with the tool because the appended label alone has 11 bytes, above
  // Argon2's minimum of 8. "ABCDEF" shows that a salt is used as text: decoding it as hex or
  // folding its case would change the hash.
  struct Case {
    std::string secret, salt;
  };
  for (const Case& c : std::vector<Case>{{"correct horse", ""},
                                         {"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
                                          "ffeeddccbbaa99887766554433221100"},
                                         {"pässwörd 🔑", "ABCDEF"}}) {
    // `-m 15` means 2^15 KiB, that is 32 MiB, and `-r` prints only the hex hash and a newline,
    // hence the "\n" in the comparison.
    auto tool = run_process({"argon2", c.salt + "quvexoba_k4", "-id", "-t", "3", "-m", "15", "-p", "1", "-l", "32", "-r"},
                            c.secret);
    ASSERT_EQ(tool.exit_code, 0) << tool.err;
    auto key = derive_key(c.secret, c.salt);
    ASSERT_TRUE(key) << key.error();
    EXPECT_EQ(key_hex(*key) + "\n", tool.out) << "secret " << c.secret << " salt " << c.salt;
  }
}

TEST(EntryCipher, RoundTripsWithAFreshNonceEachTime) {
  VaultKey key = key_of(7);
  auto a = encrypt_entry(key, "hunter2 ✓");
  auto b = encrypt_entry(key, "hunter2 ✓");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->nonce.size(), 24u);
  EXPECT_NE(a->nonce, b->nonce);
  EXPECT_NE(a->data, b->data);
  // The plaintext has 11 bytes, since the tick takes three; with the 16-byte tag that is 27 bytes,
  // or 54 hex digits.
  EXPECT_EQ(a->data.size(), 2 * (std::string("hunter2 ✓").size() + 16));
  EXPECT_EQ(*decrypt_entry(key, *a), "hunter2 ✓");
  auto empty = encrypt_entry(key, "");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->data.size(), 32u);
  EXPECT_EQ(*decrypt_entry(key, *empty), "");
}

TEST(EntryCipher, UpperCaseHexIsRead) {
  VaultKey key = key_of(1);
  auto entry = *encrypt_entry(key, "secret");
  for (auto& c : entry.nonce) c = static_cast<char>(std::toupper(c));
  for (auto& c : entry.data) c = static_cast<char>(std::toupper(c));
  EXPECT_EQ(*decrypt_entry(key, entry), "secret");
}

TEST(EntryCipher, RefusesBrokenEntries) {
  VaultKey key = key_of(1);
  EncryptedEntry good = *encrypt_entry(key, "secret");
  // Encryption accepts arbitrary bytes, so this entry authenticates correctly and fails only when
  // the decrypted text is checked.
  EncryptedEntry not_utf8 = *encrypt_entry(key, std::string("\xff\xfe", 2));
  struct Case {
    const char* what;
    EncryptedEntry entry;
    VaultKey key;
    std::string expected_start;
  };
  // "secret" gives 22 bytes, or 44 digits, of data. Cutting one digit makes the hex odd, while 30
  // digits decode to 15 bytes, one short of a tag.
  std::vector<Case> cases = {
      {"odd nonce", {good.nonce.substr(1), good.data}, key, "Invalid nonce: "},
      {"nonce not hex", {"zz" + good.nonce.substr(2), good.data}, key, "Invalid nonce: "},
      {"11-byte nonce", {good.nonce.substr(2), good.data}, key, "Invalid nonce: "},
      {"odd data", {good.nonce, good.data.substr(1)}, key, "Invalid ciphertext: "},
      {"data shorter than a tag", {good.nonce, good.data.substr(0, 30)}, key,
       "Decryption failed — wrong key or corrupted data."},
      {"wrong key", good, key_of(2), "Decryption failed — wrong key or corrupted data."},
      {"flipped byte", {good.nonce, (good.data[0] == '0' ? "1" : "0") + good.data.substr(1)}, key,
       "Decryption failed — wrong key or corrupted data."},
      {"not UTF-8", not_utf8, key, "Invalid UTF-8: "},
  };
  for (const Case& c : cases) {
    auto plain = decrypt_entry(c.key, c.entry);
    ASSERT_FALSE(plain) << c.what;
    EXPECT_TRUE(plain.error().starts_with(c.expected_start)) << c.what << ": " << plain.error();
  }
}

}  // namespace
}  // namespace korvanta
