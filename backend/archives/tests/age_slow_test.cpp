// Archives at the high work factors: the two stronger levels through the peers, and an archive of
// work factor 22, the highest that opens.
#include <gtest/gtest.h>

#include "archive_test_support.hpp"
#include "archives/formats/age_archive_reader.hpp"
#include "common/file_io.hpp"
#include "testkit/age_tool.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

TEST(AgeInteropSlow, StrongArchiveOpensWithAgeTarAndTarfile) { expect_peers_open_archive_of_level(1); }
TEST(AgeInteropSlow, MaximumArchiveOpensWithAgeTarAndTarfile) { expect_peers_open_archive_of_level(2); }

TEST(AgeInteropSlow, WorkFactor22Opens) {
  const std::filesystem::path fixture = KORVANTA_ARCHIVE_FIXTURES "/work_factor_22.kovault";
  ASSERT_EQ(testkit::age_scrypt_work_factor(fixture), 22);
  Expected<std::vector<ReadEntry>> entries = read_archive(fixture, "pässwörd1");
  ASSERT_TRUE(entries.ok()) << entries.error();
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].name, "INBOX/1.eml");
  EXPECT_EQ((*entries)[0].data, "Subject: work factor 22\r\n\r\nopened\r\n");
}

TEST(AgeInteropSlow, TheRecoveryFileOfAMaximumArchiveHasWorkFactor18) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", {{"INBOX/1.eml", "one"}});
  testkit::DriverHome home;
  Json answer = home.run_one(testkit::driver_call(
      "create_encrypted_archive", {{"sourceDir", (dir.path() / "src").string()},
                                   {"outputPath", (dir.path() / "Mail.kovault").string()}, {"password", "pässwörd1"},
                                   {"sourceEmail", "x"}, {"folders", Json::array()}, {"strength", "maximum"},
                                   {"recovery", true}}));
  ASSERT_TRUE(answer.contains("ok")) << answer.dump();
  EXPECT_EQ(testkit::age_scrypt_work_factor(dir.path() / "Mail.kovault"), 20);
  fs::path recovery = dir.path() / "Mail.kovault.recovery";
  EXPECT_EQ(testkit::age_scrypt_work_factor(recovery), 18);
  std::string code = answer["ok"]["recoveryCode"];
  std::erase(code, '-');
  ASSERT_TRUE(testkit::age_decrypt_with_passphrase(recovery, dir.path() / "content.json", code));
  EXPECT_EQ(*read_file(dir.path() / "content.json"), R"({"version":1,"vault":"Mail.kovault","password":"pässwörd1"})");
}

}  // namespace
}  // namespace korvanta
