// read_recovery_password through korvanta-invoke from both windows: the written forms of a code,
// and every way a recovery file or its archive can fail; nothing below the folder changes.
#include <gtest/gtest.h>


#include "archive_test_support.hpp"
#include "archives/age_archive_writer.hpp"
#include "archives/recovery_code.hpp"
#include "archives/recovery_file.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/age_tool.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/scrypt_calls/scrypt_calls.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

const std::string kPassword = "pässwörd1";
const std::string kCode = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
const std::string kDisplay = "ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789";

std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    entries[entry.path().string()] = entry.is_regular_file() ? sha256_hex(*read_file(entry.path())) : "";
  return entries;
}

class Recovery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testkit::TempDir;
    const fs::path f = folder();
    write_tree(f / "src", {{"INBOX/1.eml", "one"}});
    ASSERT_TRUE(write_age_archive(f / "src", f / "Mail.kovault", kPassword, 0).ok());
    ASSERT_TRUE(write_age_archive(f / "src", f / "Other.kovault", "another password", 0).ok());
    recovery_of("Mail.kovault", R"({"version":1,"vault":"Mail.kovault","password":"pässwörd1"})");
    recovery_of("V2.kovault", R"({"version":2,"vault":"V2.kovault","password":"pässwörd1"})");
    recovery_of("NoVault.kovault", R"({"version":1,"password":"pässwörd1"})");
    recovery_of("Latin1.kovault", "{\"version\":1,\"vault\":\"Latin1.kovault\",\"password\":\"p\xe4\xff\xfe\"}");
    const std::string good = *read_file(f / "Mail.kovault.recovery");
    for (const char* name : {"Other.kovault", "Gone.kovault", "mail.kovault.bak"})
      ASSERT_FALSE(write_file(f / (std::string(name) + ".recovery"), good));
    ASSERT_FALSE(write_file(f / "mail.kovault.bak", *read_file(f / "Mail.kovault")));
    ASSERT_FALSE(write_file(f / "Cut.kovault.recovery", good.substr(0, good.size() - 20)));
    ASSERT_FALSE(write_file(f / "Empty.kovault.recovery", ""));
    ASSERT_FALSE(write_file(f / "Big.kovault.recovery", good + std::string(kMaxRecoveryFile + 1 - good.size(), 'x')));
    fs::copy_file(KORVANTA_ARCHIVE_FIXTURES "/work_factor_21.recovery", f / "WF21.kovault.recovery");
    fs::create_directory(f / "Folder.kovault.recovery");
  }
  static void TearDownTestSuite() { delete dir_; }

  static fs::path folder() { return dir_->path() / "archives"; }
  // A recovery file that `age -p` writes with the code's normal form.
  static void recovery_of(const std::string& archive, const std::string& content) {
    fs::path plain = dir_->path() / "content.json";
    ASSERT_FALSE(write_file(plain, content));
    ASSERT_TRUE(testkit::age_encrypt_with_passphrase(plain, folder() / (archive + ".recovery"), kCode));
    fs::remove(plain);
  }

  static Json recover(const std::string& archive, const std::string& code, const std::string& label = "main") {
    return testkit::driver_call("read_recovery_password", {{"vaultPath", (folder() / archive).string()}, {"code", code}},
                                label);
  }

  static inline testkit::TempDir* dir_ = nullptr;
};

Json error_of(const std::string& text) { return Json{{"error", text}}; }

TEST_F(Recovery, EveryWrittenFormOfTheCodeOpensFromBothWindows) {
  const std::vector<std::string> forms{
      kDisplay, "abcd-efgh-jklm-npqr-stuv-wxyz-2345-6789", "ABCD EFGH JKLM NPQR STUV WXYZ 2345 6789",
      "ABCD–EFGH–JKLM–NPQR–STUV–WXYZ–2345–6789", "ABCD−EFGH−JKLM−NPQR−STUV−WXYZ−2345−6789",
      "ABCD_EFGH_JKLM_NPQR_STUV_WXYZ_2345_6789", "ABCD\u00a0EFGH\u00a0JKLM\u00a0NPQR\u00a0STUV\u00a0WXYZ\u00a02345\u00a06789",
      kDisplay + "\n"};
  std::vector<Json> calls;
  for (const std::string& form : forms) calls.push_back(recover("Mail.kovault", form));
  calls.push_back(recover("Mail.kovault", kDisplay, "explorer"));
  const auto before = snapshot(dir_->path());
  testkit::DriverHome home;
  testkit::DriverRun run = home.run(calls, {"--allow-root", folder().string()});
  ASSERT_EQ(run.answers.size(), calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(run.answers[i], (Json{{"ok", kPassword}})) << i;
  EXPECT_EQ(snapshot(dir_->path()), before);
}

TEST_F(Recovery, EachFaultHasItsCode) {
  const std::string short_code = kDisplay.substr(0, kDisplay.size() - 1);
  const std::string long_code = kDisplay + "A";
  const std::string full_width = "\uff21" + kDisplay.substr(1);
  struct Case {
    std::string archive, code, text;
  } cases[] = {
      {"Mail.kovault", short_code, "RECOVERY_WRONG"},
      {"Mail.kovault", long_code, "RECOVERY_WRONG"},
      {"Mail.kovault", full_width, "RECOVERY_WRONG"},
      {"Missing.kovault", short_code, "RECOVERY_MISSING"},
      {"Missing.kovault", full_width, "RECOVERY_MISSING"},
      {"Missing.kovault", kDisplay, "RECOVERY_MISSING"},
      {"mail.kovault.bak", kDisplay, "RECOVERY_MISSING"},
      {"Folder.kovault", kDisplay, "RECOVERY_MISSING"},
      {"Big.kovault", kDisplay, "RECOVERY_DAMAGED"},
      {"Big.kovault", short_code, "RECOVERY_WRONG"},
      {"Empty.kovault", kDisplay, "RECOVERY_DAMAGED"},
      {"Cut.kovault", kDisplay, "RECOVERY_DAMAGED"},
      {"WF21.kovault", kDisplay, "RECOVERY_DAMAGED"},
      {"V2.kovault", kDisplay, "RECOVERY_DAMAGED"},
      {"NoVault.kovault", kDisplay, "RECOVERY_DAMAGED"},
      {"Latin1.kovault", kDisplay, "RECOVERY_DAMAGED"},
      {"Mail.kovault", "2222-2222-2222-2222-2222-2222-2222-2222", "RECOVERY_WRONG"},
      {"Other.kovault", kDisplay, "RECOVERY_STALE"},
      {"Gone.kovault", kDisplay, "Open vault: No such file or directory"},
  };
  // Every case from both windows; the explorer window may name only an archive that exists in its roots.
  std::vector<Json> calls;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    calls.push_back(recover(c.archive, c.code, "main"));
    expected.push_back(c.text);
    calls.push_back(recover(c.archive, c.code, "explorer"));
    expected.push_back(fs::exists(folder() / c.archive) ? c.text : "NOT_FOUND");
  }
  const auto before = snapshot(dir_->path());
  testkit::DriverHome home;
  testkit::DriverRun run = home.run(calls, {"--allow-root", folder().string()});
  ASSERT_EQ(run.answers.size(), calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i)
    EXPECT_EQ(run.answers[i], error_of(expected[i])) << cases[i / 2].archive << " " << cases[i / 2].code << " " << i % 2;
  EXPECT_EQ(snapshot(dir_->path()), before);
}

TEST_F(Recovery, AHighWorkFactorIsRefusedAtOnceAndARemadeArchiveIsStale) {
  const std::uint64_t derived = testkit::scrypt_calls();
  EXPECT_EQ(recover_archive_password(folder() / "WF21.kovault", kDisplay).error(), "RECOVERY_DAMAGED");
  EXPECT_EQ(testkit::scrypt_calls(), derived);  // refused before any key is derived
  testkit::TempDir dir;
  write_tree(dir.path() / "src", {{"a.eml", "a"}});
  ASSERT_TRUE(write_age_archive(dir.path() / "src", dir.path() / "Mail.kovault", kPassword, 0).ok());
  fs::copy_file(folder() / "Mail.kovault.recovery", dir.path() / "Mail.kovault.recovery");
  EXPECT_EQ(recover_archive_password(dir.path() / "Mail.KOVAULT", kDisplay).error(), "RECOVERY_MISSING");
  EXPECT_EQ(recover_archive_password(dir.path() / "Mail.kovault", kDisplay).value(), kPassword);
  ASSERT_TRUE(write_age_archive(dir.path() / "src", dir.path() / "Mail.kovault", "made again", 0).ok());
  EXPECT_EQ(recover_archive_password(dir.path() / "Mail.kovault", kDisplay).error(), "RECOVERY_STALE");
}

TEST(RecoveryCode, FormsAndNormalForm) {
  std::array<unsigned char, 20> zeros{}, ones{};
  ones.fill(0xFF);
  EXPECT_EQ(recovery_code_of(zeros), "AAAA-AAAA-AAAA-AAAA-AAAA-AAAA-AAAA-AAAA");
  EXPECT_EQ(recovery_code_of(ones), "9999-9999-9999-9999-9999-9999-9999-9999");
  std::string code = make_recovery_code().value();
  ASSERT_EQ(code.size(), 39u);
  for (std::size_t i = 0; i < code.size(); ++i)
    EXPECT_EQ(code[i] == '-', i % 5 == 4) << code;
  EXPECT_EQ(normalize_recovery_code(code).value().size(), 32u);
  EXPECT_FALSE(normalize_recovery_code("ABCD-EFGH-IJKL-NPQR-STUV-WXYZ-2345-6789"));  // I is no code letter
  EXPECT_FALSE(normalize_recovery_code("ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6780"));  // nor is 0
  EXPECT_FALSE(normalize_recovery_code(""));
  EXPECT_EQ(recovery_file_path("/a/mail.kovault"), "/a/mail.kovault.recovery");
}

}  // namespace
}  // namespace korvanta
