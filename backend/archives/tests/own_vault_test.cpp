#include <gtest/gtest.h>

#include <string>

#include "archives/formats/own_vault.hpp"
#include "archives/formats/vault_header_reader.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "own_vault_fixture.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

const std::string kDecryptionFailed = "Decryption failed \u2014 wrong password or corrupted file.";

std::string le(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::string preamble(std::uint16_t version, std::string_view header) {
  return std::string("KOVAULT\0", 8) + le(version, 2) + le(header.size(), 4) + std::string(header);
}

std::string header_with(std::uint32_t m, std::uint32_t t, std::uint32_t p) {
  return R"({"version":1,"algorithm":"a","kdf":"k","kdf_m_cost":)" + std::to_string(m) +
         R"(,"kdf_t_cost":)" + std::to_string(t) + R"(,"kdf_p_cost":)" + std::to_string(p) +
         R"(,"content_type":"zip","created":"","app_version":"","source_email":"","folders":[]})";
}

const std::string kHeader = header_with(64, 1, 2);
const std::string kBehind = std::string(32, 's') + std::string(12, 'n') + std::string(40, 'c');

class OwnVaultTest : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& bytes) {
    auto path = dir_.path() / name;
    EXPECT_FALSE(write_file(path, bytes));
    return path;
  }
  std::string open_error(const fs::path& path, const std::string& password = "pw") {
    auto vault = open_own_vault(path, password);
    return vault ? "opened" : vault.error();
  }
  testkit::TempDir dir_;
};

TEST_F(OwnVaultTest, OpensWhatTheIndependentWriterSealedInBothHeaderForms) {
  for (bool array : {false, true}) {
    auto path = dir_.path() / "Mail.kovault";
    std::vector<std::string> options{"--password", "p\u00e4ss w\u00f6rd", "--header-version", "7",
                                     "--entry", "INBOX/1.eml=Subject: one\r\n\r\nbody", "--entry", "notes.txt=n"};
    if (array) options.push_back("--array");
    Json record = testing::make_own_vault(path, options);
    auto vault = open_own_vault(path, "p\u00e4ss w\u00f6rd");
    ASSERT_TRUE(vault) << vault.error();
    EXPECT_EQ(vault_header_json(vault->header), record["header"]);
    EXPECT_EQ(sha256_hex(vault->payload), record["payload_sha256"]);
    EXPECT_EQ(open_error(path, "p\u00e4ss w\u00f6rd "), kDecryptionFailed);
  }
}

TEST_F(OwnVaultTest, EachStepFailsWithItsText) {
  std::string fill = "failed to fill whole buffer";
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", "Read magic: " + fill},
      {"KOVAULT", "Read magic: " + fill},
      {"KOVAULTX" + std::string(100, '\0'), "Not a valid .kovault file"},
      {"PK\x03\x04 a zip file and more", "Not a valid .kovault file"},
      {std::string("KOVAULT\0\1", 9), "Read version: " + fill},
      {std::string("KOVAULT\0\1\0\5\0", 12), "Read header len: " + fill},
      {std::string("KOVAULT\0\1\0", 10) + le(65537, 4) + std::string(70000, ' '),
       "Not a valid .kovault file (header too large)"},
      {std::string("KOVAULT\0\1\0", 10) + le(65536, 4) + "{}", "Read header: " + fill},
      {preamble(1, ""), "Parse header: EOF while parsing a value at line 1 column 0"},
      {preamble(1, "\"x\""), "Parse header: invalid type: string \"x\", expected struct VaultHeader at line 1 column 0"},
      {preamble(1, "[1,\"a\",\"k\"]"),
       "Parse header: invalid length 3, expected struct VaultHeader with 11 elements at line 1 column 11"},
      {preamble(1, kHeader + " x"), "Parse header: trailing characters at line 1 column 168"},
      {preamble(1, R"({"kdf":"a",)" + kHeader.substr(1)), "Parse header: duplicate field `kdf` at line 1 column 45"},
      {preamble(1, R"({"version":70000})"), "Parse header: invalid value: integer `70000`, expected u16 at line 1 column 16"},
      {preamble(1, std::string(kHeader).replace(kHeader.find("\"a\"") + 2, 0, "\xff\xfe")) + kBehind,
       "Parse header: invalid UTF-8 in a string at line 1 column 27"},
      {preamble(2, kHeader) + kBehind, "Unsupported vault version 2. Please update Korvanta to open this file."},
      {preamble(2, "{") + kBehind, "Parse header: EOF while parsing a value at line 1 column 1"},
      {preamble(1, kHeader) + std::string(20, 's'), "Read salt: " + fill},
      {preamble(1, kHeader) + std::string(40, 's'), "Read nonce: " + fill},
      {preamble(1, header_with(1048577, 1, 1)) + kBehind, "Not a valid .kovault file (key parameters out of range)"},
      {preamble(1, header_with(64, 11, 1)) + kBehind, "Not a valid .kovault file (key parameters out of range)"},
      {preamble(1, header_with(64, 1, 9)) + kBehind, "Not a valid .kovault file (key parameters out of range)"},
      {preamble(1, header_with(63, 1, 8)) + kBehind, "Argon2 params: memory cost is too small"},
      {preamble(1, header_with(64, 0, 8)) + kBehind, "Argon2 params: time cost is too small"},
      {preamble(1, header_with(64, 1, 0)) + kBehind, "Argon2 params: not enough threads"},
      {preamble(1, header_with(64, 1, 2)) + kBehind, kDecryptionFailed},
      {preamble(1, header_with(64, 1, 2)) + kBehind.substr(0, 44 + 15), kDecryptionFailed},
  };
  for (const auto& c : cases) EXPECT_EQ(open_error(write("case.kovault", c.bytes)), c.text) << c.bytes.substr(0, 40);
  EXPECT_EQ(open_error(dir_.path() / "none.kovault"), "Open vault: No such file or directory");

  std::string missing = kHeader;
  missing.replace(missing.find(R"("source_email":"",)"), 18, "");
  EXPECT_EQ(open_error(write("m.kovault", preamble(1, missing))),
            "Parse header: missing field `source_email` at line 1 column 149");
  std::string extra = R"({"extra":{"any":[1,null]},)" + kHeader.substr(1);
  EXPECT_EQ(open_error(write("e.kovault", preamble(1, extra) + kBehind)), kDecryptionFailed);
}

TEST_F(OwnVaultTest, OneChangedByteAnywhereOrAnAgeFileIsRefused) {
  auto path = dir_.path() / "good.kovault";
  Json record = testing::make_own_vault(path, {"--password", "pw", "--entry", "a.eml=x"});
  std::string good = *read_file(path);
  ASSERT_TRUE(open_own_vault(path, "pw"));
  for (std::size_t at : {record["salt"].get<std::size_t>() + 3, record["nonce"].get<std::size_t>() + 11,
                         record["ciphertext"].get<std::size_t>() + 5, good.size() - 1}) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x01);
    EXPECT_EQ(open_error(write("bad.kovault", bad), "pw"), kDecryptionFailed) << at;
  }
  std::size_t header_length = record["salt"].get<std::size_t>() - 14;
  std::string spaced = preamble(1, " " + good.substr(14, header_length)) + good.substr(14 + header_length);
  EXPECT_EQ(open_error(write("spaced.kovault", spaced), "pw"), kDecryptionFailed);
  EXPECT_EQ(open_error(write("cut.kovault", good.substr(0, good.size() - 20)), "pw"), kDecryptionFailed);

  auto key = testkit::run_process({"age-keygen"});
  auto recipient = key.out.substr(key.out.find("public key: ") + 12, 62);
  auto armored = testkit::run_process({"age", "-a", "-r", recipient}, "mail");
  ASSERT_EQ(armored.exit_code, 0) << armored.err;
  EXPECT_EQ(open_error(write("armored.kovault", armored.out)), "Not a valid .kovault file");
}

}  // namespace
}  // namespace korvanta
