// create_encrypted_archive through korvanta-invoke and the real gate: its refusals in their order,
// the strength levels, the busy set, and the order of archive and recovery file on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <future>
#include <regex>

#include "app/app.hpp"
#include "archive_test_support.hpp"
#include "archives/archive_file_list.hpp"
#include "archives/archive_test_hooks.hpp"
#include "archives/recovery_file.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/age_tool.hpp"
#include "testkit/app_calls.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/engine_backup.hpp"
#include "testkit/recording_desktop.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

// Nine characters but eleven bytes in UTF-8, so the password also shows that its encoding survives
// the way through JSON to the age tool.
const std::string kPassword = "pässwörd1";

// Arguments of a call that should succeed; extra replaces a key or adds one. A null in extra stays
// in the arguments as null, which is a different input from leaving the key out.
Json archive_args(const fs::path& source, const fs::path& output, Json extra = Json::object()) {
  Json args{{"sourceDir", source.string()}, {"outputPath", output.string()}, {"password", kPassword},
            {"sourceEmail", "x"}, {"folders", Json::array()}};
  for (auto& [key, value] : extra.items()) args[key] = value;
  return args;
}

Json error_of(const std::string& text) { return Json{{"error", text}}; }

// Every path below the folder with its content's hash, to see that a call changed nothing.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  // Folders and dangling links are entered with an empty hash, so their appearing or vanishing
  // shows too. An empty file differs from them, as its SHA-256 is not an empty text.
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::optional<std::string> data = entry.is_regular_file() ? read_file(entry.path()) : std::nullopt;
    entries[entry.path().string()] = data ? sha256_hex(*data) : "";
  }
  return entries;
}

// dir_ has to stay above source_, which is built from its path. The source holds two files, one
// mail and the manifest, and the recovery test further down counts on that number.
class ArchiveCommand : public ::testing::Test {
 protected:
  void SetUp() override { write_tree(source_, {{"INBOX/1.eml", "Subject: one\r\n"}, {".manifest.json", "{}"}}); }
  testkit::TempDir dir_;
  fs::path source_ = dir_.path() / "export";
  testkit::DriverHome home_;
};

TEST_F(ArchiveCommand, StrongArchiveWithRecoveryOfAnEngineBackupOpensWithAge) {
  testkit::DovecotOptions options;
  options.users = {{"user", "pw", ""}};
  testkit::Dovecot server(options);
  server.add_messages("user", "INBOX", std::vector<std::string>{"Subject: one\r\n\r\nfirst\r\n", "Subject: two\r\n\r\nsecond\r\n"});
  fs::path backup = dir_.path() / "backup";
  testkit::make_engine_backup(server, "user", "pw", {"INBOX"}, backup);
  fs::path archive = dir_.path() / "Mail.kovault";
  Json answer = home_.run_one(testkit::driver_call("create_encrypted_archive",
                                                   archive_args(backup, archive, {{"strength", "strong"}, {"recovery", true}})));
  ASSERT_TRUE(answer.contains("ok")) << answer.dump();
  const std::string code = answer["ok"]["recoveryCode"];
  // Eight groups of four, from letters and digits without I, O, 0 and 1.
  EXPECT_TRUE(std::regex_match(code, std::regex("^([A-HJ-NP-Z2-9]{4}-){7}[A-HJ-NP-Z2-9]{4}$"))) << code;
  EXPECT_EQ(testkit::age_scrypt_work_factor(archive), 19);
  EXPECT_TRUE(testkit::age_decrypt_with_passphrase(archive, dir_.path() / "out.tar.gz", kPassword));
  Expected<std::vector<ReadEntry>> entries = read_archive(archive, kPassword);
  ASSERT_TRUE(entries.ok()) << entries.error();
  // The same listing of the folder gives the expected names, and the loop below compares by
  // position, so the archive must keep the list's order as well as its content.
  Expected<ArchiveFileList> listed = collect_archive_files(backup, ManifestFile::Listed);
  const ArchiveFiles& files = listed.value().files;
  ASSERT_EQ(entries->size(), files.size());
  EXPECT_GE(files.size(), 3u);  // the two messages and the manifest at least
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ((*entries)[i].data, *read_file(files.path_of(files[i])));

  fs::path recovery = dir_.path() / "Mail.kovault.recovery";
  // The recovery file stays at work factor 18 although the archive was made at 19: the strength
  // applies to the archive alone.
  EXPECT_EQ(testkit::age_scrypt_work_factor(recovery), 18);
  // The hyphens are for display. The passphrase of the recovery file is the code without them, so
  // the code as shown must fail and the stripped one must open it.
  EXPECT_FALSE(testkit::age_decrypt_with_passphrase(recovery, dir_.path() / "display.json", code));
  std::string normal = code;
  std::erase(normal, '-');
  ASSERT_TRUE(testkit::age_decrypt_with_passphrase(recovery, dir_.path() / "content.json", normal));
  // Compared as bytes, which pins the order of the keys and that the umlauts are written as UTF-8
  // and not as escapes.
  EXPECT_EQ(*read_file(dir_.path() / "content.json"), R"({"version":1,"vault":"Mail.kovault","password":"pässwörd1"})");
  EXPECT_FALSE(fs::exists(dir_.path() / "display.json"));
}

TEST_F(ArchiveCommand, RefusalsComeInTheirOrderAndWriteNothing) {
  // write_file gives a true value on failure, hence ASSERT_FALSE around it.
  ASSERT_FALSE(write_file(dir_.path() / "Taken.kovault", "older"));
  ASSERT_FALSE(write_file(dir_.path() / "Taken.KOVAULT", "older"));
  // The link's target does not exist, so a check that follows links would find the name free. The
  // call has to see the link itself and answer EXISTS.
  fs::create_symlink(dir_.path() / "nowhere", dir_.path() / "Dangling.kovault");
  const auto before = snapshot(dir_.path());
  auto call = [&](const std::string& name, Json extra = Json::object(), const std::string& label = "main") {
    return testkit::driver_call("create_encrypted_archive", archive_args(source_, dir_.path() / name, extra), label);
  };
  // The first call breaks two rules, a password of seven characters and a wrong extension, and
  // must name the password. "Taken.KOVAULT" gets as far as EXISTS, so the extension is matched
  // without regard to case, while ".kovault" alone is no name. Overwrite left out, false and null
  // all refuse alike. The last call has valid arguments and fails for its window.
  testkit::DriverRun run = home_.run({
      call("Mail.zip", {{"password", "1234567"}}),
      call("Mail.zip", {{"password", "ääääääää"}}),
      call("Mail.kovault.zip"),
      call("Mail"),
      call(".kovault"),
      call("Taken.KOVAULT", Json::object()),
      call("Taken.kovault", {{"overwrite", false}}),
      call("Dangling.kovault", {{"overwrite", nullptr}}),
      call("Mail.kovault", Json::object(), "explorer"),
  });
  const std::string extension = "The archive file name must end in .kovault";
  std::vector<Json> expected{error_of("The password must have at least 8 characters."),
                             error_of(extension), error_of(extension), error_of(extension), error_of(extension),
                             error_of("EXISTS"), error_of("EXISTS"), error_of("EXISTS"), error_of("NOT_ALLOWED")};
  EXPECT_EQ(run.answers, expected);
  EXPECT_EQ(snapshot(dir_.path()), before);
}

TEST_F(ArchiveCommand, OnlyStrongAndMaximumRaiseTheWorkFactor) {
  // Null, "standard", an unknown word and the wrong case all have to give the same factor as no
  // strength at all: the level names are matched exactly, so "STRONG" is not "strong".
  std::vector<Json> strengths{Json(nullptr), "standard", "Maximum", "x", "STRONG"};
  std::vector<Json> calls{testkit::driver_call("create_encrypted_archive", archive_args(source_, dir_.path() / "absent.kovault"))};
  for (std::size_t i = 0; i < strengths.size(); ++i)
    calls.push_back(testkit::driver_call(
        "create_encrypted_archive",
        archive_args(source_, dir_.path() / ("s" + std::to_string(i) + ".kovault"), {{"strength", strengths[i]}})));
  testkit::DriverRun run = home_.run(calls);
  for (const Json& answer : run.answers) EXPECT_EQ(answer, (Json{{"ok", {{"recoveryCode", nullptr}, {"skipped", nothing_skipped()}}}}));
  EXPECT_EQ(testkit::age_scrypt_work_factor(dir_.path() / "absent.kovault"), 18);
  for (std::size_t i = 0; i < strengths.size(); ++i)
    EXPECT_EQ(testkit::age_scrypt_work_factor(dir_.path() / ("s" + std::to_string(i) + ".kovault")), 18) << strengths[i];
}

TEST_F(ArchiveCommand, APasswordTooLongForARecoveryFileIsRefusedBeforeAnythingIsWritten) {
  const std::string long_password(70000, 'p');
  fs::path archive = dir_.path() / "Long.kovault";
  testkit::DriverRun run = home_.run({
      testkit::driver_call("create_encrypted_archive",
                           archive_args(source_, archive, {{"password", long_password}, {"recovery", true}})),
  });
  EXPECT_EQ(run.answers.at(0), error_of("Recovery file: the password is too long for a recovery file"));
  EXPECT_FALSE(fs::exists(archive));
  // Looks for any name starting with "Long", so a part file or a recovery file left behind would
  // be found too.
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("Long")) << entry.path();
  // The same password without a recovery file is accepted, which ties the limit to the recovery
  // file and not to the archive.
  Json without = home_.run_one(
      testkit::driver_call("create_encrypted_archive", archive_args(source_, archive, {{"password", long_password}})));
  EXPECT_TRUE(without.contains("ok")) << without.dump();
  Expected<std::vector<ReadEntry>> entries = read_archive(archive, long_password);
  ASSERT_TRUE(entries.ok()) << entries.error();
}

// In-process calls, so that a hook can hold the first body while a second call arrives.
class ArchiveBodies : public ArchiveCommand {
 protected:
  // The hooks are shared by the whole process and may refer to locals of a test, so they are
  // cleared even when an assertion ended the test early.
  void TearDown() override { archive_test_hooks() = {}; }
  // A null source stands for the fixture's own folder; a test passes another one to make the body
  // fail.
  Json call(const fs::path& output, Json extra = Json::object(), const fs::path* source = nullptr) {
    return testkit::call_command(app_, "create_encrypted_archive", archive_args(source ? *source : source_, output, extra));
  }
  // Declared before app_, which is built with it, so it also outlives app_.
  testkit::RecordingDesktop desktop_;
  App app_{desktop_};
};

TEST_F(ArchiveBodies, ASecondCallForTheSameArchiveIsBusyUntilTheFirstEnds) {
  fs::path archive = dir_.path() / "Mail.kovault";
  {
    // The inner block ends the holder, and with it the hook, before the calls further down, which
    // have to run through.
    HeldBody held;
    auto first = std::async(std::launch::async, [&] { return call(archive); });
    held.wait_until_started();
    const auto before = snapshot(dir_.path());
    EXPECT_EQ(call(archive, {{"overwrite", true}}), error_of("BUSY"));
    // Another spelling of the same name is busy too, so the busy set compares without regard to
    // case.
    EXPECT_EQ(call(dir_.path() / "MAIL.kovault", {{"overwrite", true}, {"recovery", true}}), error_of("BUSY"));
    EXPECT_EQ(snapshot(dir_.path()), before);
    // Has to come before the block ends: the future of std::async waits in its destructor, and
    // first is destroyed before held, so an unreleased body would block here for good.
    held.release();
    EXPECT_TRUE(first.get().contains("ok"));
  }
  fs::path missing = dir_.path() / "missing";
  // The first call has given the name back, so this one gets as far as reading its source. It
  // fails there and must give the name back too, or the next call would answer BUSY.
  EXPECT_EQ(call(archive, {{"overwrite", true}}, &missing), error_of("Read dir: No such file or directory"));
  EXPECT_TRUE(call(archive, {{"overwrite", true}}).contains("ok"));
}

TEST_F(ArchiveBodies, TheRecoveryFileFollowsTheArchive) {
  fs::path archive = dir_.path() / "Mail.kovault";
  fs::path recovery = dir_.path() / "Mail.kovault.recovery";
  std::vector<std::string> parts;
  // Records which part files lie on disk each time the hook runs while the archive is being
  // packed.
  archive_test_hooks().before_copy = [&](const fs::path&) {
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      if (entry.path().string().ends_with(".part")) parts.push_back(entry.path().filename().string());
  };
  ASSERT_TRUE(call(archive, {{"recovery", true}}).contains("ok"));
  const std::string first_part = "Mail.kovault.recovery." + std::to_string(::getpid()) + "-1.part";
  std::sort(parts.begin(), parts.end());
  // The hook ran twice and found both part files each time: the recovery file is already written
  // under its part name while the archive is still being packed. Its name carries the process id
  // and a number.
  EXPECT_EQ(parts, (std::vector<std::string>{"Mail.kovault.part", "Mail.kovault.part", first_part, first_part}));
  // Otherwise the calls below would go on adding to parts.
  archive_test_hooks().before_copy = nullptr;

  // A failing archive leaves no recovery part and the older recovery file as it was.
  const std::string older = *read_file(recovery);
  fs::path missing = dir_.path() / "missing";
  EXPECT_EQ(call(archive, {{"overwrite", true}, {"recovery", true}}, &missing), error_of("Read dir: No such file or directory"));
  EXPECT_EQ(*read_file(recovery), older);
  for (const auto& entry : fs::directory_iterator(dir_.path())) EXPECT_FALSE(entry.path().string().ends_with(".part"));

  // Overwriting without recovery removes the recovery file of the archive it replaces.
  ASSERT_TRUE(call(archive, {{"overwrite", true}}).contains("ok"));
  EXPECT_FALSE(fs::exists(recovery));

  // A folder where the recovery file belongs: the new archive is in place, its recovery file is not.
  fs::create_directory(recovery);
  // With a file inside, the folder can neither be replaced by a rename nor removed as an empty
  // one.
  ASSERT_FALSE(write_file(recovery / "inside", "x"));
  const std::string archive_before = sha256_hex(*read_file(archive));
  Json answer = call(archive, {{"overwrite", true}, {"recovery", true}});
  ASSERT_TRUE(answer.contains("error"));
  EXPECT_TRUE(answer["error"].get<std::string>().starts_with("RECOVERY_NOT_WRITTEN:")) << answer.dump();
  // Each encryption draws fresh random values, so the new archive differs from the old even for
  // the same mail and password.
  EXPECT_NE(sha256_hex(*read_file(archive)), archive_before);
  EXPECT_TRUE(read_archive(archive, kPassword).ok());
  for (const auto& entry : fs::directory_iterator(dir_.path())) EXPECT_FALSE(entry.path().string().ends_with(".part"));
}

}  // namespace
}  // namespace korvanta
