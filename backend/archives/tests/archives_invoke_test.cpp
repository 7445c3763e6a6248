// The archive commands as the pages reach them, through korvanta-invoke and the window gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "archive_test_support.hpp"
#include "archives/age_archive_writer.hpp"
#include "archives/written_paths.hpp"
#include "common/file_io.hpp"
#include "own_vault_fixture.hpp"
#include "testkit/age_tool.hpp"
#include "testkit/app_calls.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/recording_desktop.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

using testkit::driver_call;

// Three mails, a dot file and one file that is no mail. Archives made by the commands take the PDF
// along and leave out .uidvalidity; unpacking reports the PDF as skipped.
const std::map<std::string, std::string> kMail = {{"INBOX/1.eml", "Subject: one\r\n\r\n1"},
                                                  {"INBOX/2.eml", "Subject: two\r\n\r\n2"},
                                                  {"INBOX/.uidvalidity", "42"},
                                                  {"Sent/3.eml", "Subject: three\r\n\r\n3"},
                                                  {"Sent/notes.pdf", "not mail"}};

// Keeps the order in which the object yields its keys, so a comparison checks their order too.
std::vector<std::string> keys(const Json& object) {
  std::vector<std::string> out;
  for (auto it = object.begin(); it != object.end(); ++it) out.push_back(it.key());
  return out;
}

// "Mail 2024.kovault" as the age tool makes it from tar and gzip.
fs::path age_tool_archive(const fs::path& dir, const fs::path& src) {
  fs::path tgz = dir / "mail.tgz";
  // Packs the two folders by name and not the top folder, so the entries start with "INBOX/" and
  // "Sent/".
  auto packed = testkit::run_process(
      {"sh", "-c", "tar -cf - -C " + testkit::shell_quoted(src) + " INBOX Sent | gzip -1 > " + testkit::shell_quoted(tgz)});
  EXPECT_EQ(packed.exit_code, 0) << packed.err;
  fs::path archive = dir / "Mail 2024.kovault";
  EXPECT_TRUE(testkit::age_encrypt_with_passphrase(tgz, archive, "p\u00e4ss"));
  return archive;
}

// The bytes of the file with the byte at `at` (from the end when negative) changed.
std::string flipped(const fs::path& file, long at) {
  std::string bytes = *read_file(file);
  // For a file of 300 bytes, -12 changes byte 288 and 148 changes byte 148. The XOR with a value
  // other than zero makes sure that the byte really differs. The position has to lie within the
  // file.
  bytes[at < 0 ? bytes.size() + at : at] ^= 0x21;
  return bytes;
}

TEST(ArchivesInvoke, DamageInAnyLayerOfEitherLayoutAnswersTheDamagedForm) {
  testkit::TempDir dir;
  const fs::path tmp = dir.path();
  write_tree(tmp / "src", kMail);
  // Random bytes do not shrink under gzip, so 300000 of them need more than four of age's 64 KiB
  // chunks.
  write_tree(tmp / "src", {{"INBOX/big.eml", random_text(300000)}});  // a payload of several chunks
  const std::string src = testkit::shell_quoted(tmp / "src");
  auto shell = [](const std::string& command) { EXPECT_EQ(testkit::run_process({"sh", "-c", command}).exit_code, 0) << command; };
  shell("tar -cf " + testkit::shell_quoted(tmp / "mail.tar") + " -C " + src + " INBOX Sent");
  ASSERT_FALSE(write_file(tmp / "bad-header.tar", flipped(tmp / "mail.tar", 148)));  // the first header's checksum
  // Compressed after the header was changed, so the gzip layer of bad-header is sound and the
  // damage first shows in the tar.
  shell("gzip -1 -k " + testkit::shell_quoted(tmp / "mail.tar") + " " + testkit::shell_quoted(tmp / "bad-header.tar"));
  // The last 8 bytes of a gzip file are its checksum and length; byte -12 lies four bytes before
  // them.
  ASSERT_FALSE(write_file(tmp / "bad.tar.gz", flipped(tmp / "mail.tar.gz", -12)));  // inside the deflate data
  fs::path fixture = tmp / "fixture";
  fs::create_directories(fixture);
  // Encrypts a payload that may already be damaged: the age layer is sound, so the failure has to
  // come from the layer inside.
  auto seal = [&](const fs::path& payload, const std::string& name) {
    EXPECT_TRUE(testkit::age_encrypt_with_passphrase(payload, fixture / name, "pw"));
    return fixture / name;
  };
  fs::path good = seal(tmp / "mail.tar.gz", "good.kovault");
  std::string bytes = *read_file(good);
  // The five cases go from the outside in: half a file, a changed last byte in the final chunk's
  // tag, broken deflate data, a broken tar header, and the other layout with a payload that is no
  // ZIP.
  ASSERT_FALSE(write_file(fixture / "cut.kovault", bytes.substr(0, bytes.size() / 2)));
  ASSERT_FALSE(write_file(fixture / "tag.kovault", flipped(good, -1)));
  seal(tmp / "bad.tar.gz", "gzip.kovault");
  seal(tmp / "bad-header.tar.gz", "tar.kovault");
  testing::make_own_vault(fixture / "zip.kovault", {"--password", "pw", "--raw-payload", "no ZIP archive"});
  fs::path out = fixture / "out";
  fs::create_directories(out);
  std::vector<Json> calls;
  for (const char* name : {"cut", "tag", "gzip", "tar", "zip"})
    calls.push_back(driver_call("decrypt_encrypted_archive",
                                {{"vaultPath", (fixture / (std::string(name) + ".kovault")).string()},
                                 {"outputDir", out.string()}, {"password", "pw"}},
                                "main"));
  testkit::DriverHome home;
  auto run = home.run(calls, {"--allow-root", fixture.string()});
  // Without this, a driver that stopped early would leave the loop below with fewer answers, or
  // none, to check.
  ASSERT_EQ(run.answers.size(), calls.size()) << run.err;
  // An answer without "error" reads as an empty text here and so fails the check, so a success
  // cannot slip through.
  for (const Json& answer : run.answers)
    EXPECT_TRUE(answer.value("error", "").starts_with("Archive damaged or incomplete: ")) << answer;
  // None of the failures may leave a folder or a file behind, even where some entries could be
  // read before the damage.
  EXPECT_TRUE(fs::is_empty(out));
}

TEST(ArchivesInvoke, DecryptsForBothWindowsBesideTakenNames) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", kMail);
  fs::path fixture = dir.path() / "fixture";
  // "Mail 2024" and "Mail 2024 (2)" are taken, so the first call has to unpack into "(3)" and the
  // second, finding that taken as well, into "(4)".
  fs::create_directories(fixture / "Mail 2024");
  fs::create_directories(fixture / "Mail 2024 (2)");
  fs::path archive = age_tool_archive(fixture, dir.path() / "src");
  Json args{{"vaultPath", archive.string()}, {"outputDir", fixture.string()}, {"password", "p\u00e4ss"}};
  testkit::DriverHome home;
  auto run = home.run({driver_call("decrypt_encrypted_archive", args, "main"),
                       driver_call("decrypt_encrypted_archive", args, "explorer")},
                      {"--allow-root", fixture.string()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.answers.size(), 2u);
  int n = 3;
  for (const auto& answer : run.answers) {
    ASSERT_TRUE(answer.contains("ok")) << answer.dump();
    // The value under "ok" is itself JSON text and needs a second parse.
    Json result = Json::parse(answer["ok"].get<std::string>());
    EXPECT_EQ(keys(result), (std::vector<std::string>{"version", "algorithm", "kdf", "kdf_m_cost", "kdf_t_cost",
                                                      "kdf_p_cost", "content_type", "created", "app_version",
                                                      "source_email", "folders", "skipped", "outputDir"}));
    EXPECT_EQ(result["algorithm"], "age-encryption.org/v1 (ChaCha20-Poly1305)");
    EXPECT_EQ(result["skipped"], (Json{{"count", 1}, {"names", {"Sent/notes.pdf"}}}));
    fs::path output = fixture / ("Mail 2024 (" + std::to_string(n++) + ")");
    EXPECT_EQ(result["outputDir"], output.string());
    // The PDF was skipped on unpacking and is left out of the comparison; all else, .uidvalidity
    // included, must be the same.
    auto diff = testkit::run_process({"diff", "-r", "-x", "*.pdf", (dir.path() / "src").string(), output.string()});
    EXPECT_EQ(diff.exit_code, 0) << diff.out;
  }
  EXPECT_NE(run.err.find("decrypt-progress"), std::string::npos);
}

TEST(ArchivesInvoke, TheRegisterHoldsTheNewFolderOnceAndNothingAfterAFailure) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", kMail);
  fs::path archive = dir.path() / "Mail.kovault";
  ASSERT_TRUE(write_age_archive(dir.path() / "src", archive, "pw", 0));
  testkit::RecordingDesktop desktop;
  // Called in-process, as the test looks into the app's own register of written paths, which the
  // answers do not show.
  App app(desktop);
  Json wrong = testkit::call_command(
      app, "decrypt_encrypted_archive",
      {{"vaultPath", archive.string()}, {"outputDir", dir.path().string()}, {"password", "wrong"}});
  EXPECT_EQ(wrong, (Json{{"error", "Decryption failed \u2014 wrong password or corrupted file."}}));
  // The register is filled only by an unpacking that succeeded. The wrong password must leave it
  // empty, or the comparison with a single path below would fail.
  EXPECT_TRUE(app.written_paths()->paths.empty());
  Json answer = testkit::call_command(
      app, "decrypt_encrypted_archive", {{"vaultPath", archive.string()}, {"outputDir", dir.path().string()}, {"password", "pw"}});
  ASSERT_TRUE(answer.contains("ok")) << answer.dump();
  // The new folder takes the archive's name without its extension, as "Mail" was free.
  EXPECT_EQ(app.written_paths()->paths, std::vector<fs::path>{dir.path() / "Mail"});
  bool progress_to_all = false;
  // An empty label is taken as an event for all windows; one such progress event is enough.
  for (const auto& e : desktop.events()) progress_to_all |= e.name == "decrypt-progress" && e.label.empty();
  EXPECT_TRUE(progress_to_all);
}

TEST(ArchivesInvoke, VaultInformationWithoutThePassword) {
  testkit::TempDir dir;
  write_tree(dir.path() / "src", kMail);
  fs::path age = dir.path() / "Mail.kovault";
  ASSERT_TRUE(write_age_archive(dir.path() / "src", age, "pw", 0));
  fs::path own = dir.path() / "own.kovault";
  // Both versions are set to 7, a number the age layout does not report, so the 7 in the answer
  // must have been read from this file.
  testing::make_own_vault(own, {"--password", "pw", "--layout-version", "7", "--header-version", "7"});
  ASSERT_FALSE(write_file(dir.path() / "text.kovault", "just some text, longer than twenty-one bytes"));
  auto zip = testkit::run_process({"sh", "-c", "cd " + testkit::shell_quoted(dir.path() / "src") + " && zip -qr ../z.zip ."});
  ASSERT_EQ(zip.exit_code, 0);
  testkit::DriverHome home;
  auto info = [](const fs::path& p) { return driver_call("read_vault_info", {{"vaultPath", p.string()}}); };
  auto run = home.run({info(age), info(own), info(dir.path() / "text.kovault"), info(dir.path() / "z.zip")});
  ASSERT_EQ(run.answers.size(), 4u) << run.err;
  std::string age_info = run.answers[0]["ok"];
  // Matches the raw text and not the parsed object, which pins the order of the keys, the zero
  // costs and the empty folder list. The time may have no fraction or one of 3, 6 or 9 digits, and
  // has to be in UTC.
  EXPECT_TRUE(std::regex_match(
      age_info,
      std::regex(R"re(\{"version":2,"algorithm":"age-encryption.org/v1 \(ChaCha20-Poly1305\)","kdf":"scrypt",)re"
                 R"re("kdf_m_cost":0,"kdf_t_cost":0,"kdf_p_cost":0,"content_type":"tar.gz","created":")re"
                 R"re(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3}|\.\d{6}|\.\d{9})?\+00:00","app_version":"","source_email":"",)re"
                 R"re("folders":\[\]\})re")))
      << age_info;
  EXPECT_EQ(Json::parse(run.answers[1]["ok"].get<std::string>())["version"], 7);
  EXPECT_EQ(run.answers[2], (Json{{"error", "Not a valid .kovault file"}}));
  // A sound ZIP file is refused like plain text: the information is given for the two vault
  // layouts and not for any archive.
  EXPECT_EQ(run.answers[3], (Json{{"error", "Not a valid .kovault file"}}));
}

Json check_call(const fs::path& vault, const fs::path& source, const std::string& password = "password-1") {
  return driver_call("check_encrypted_archive",
                     {{"vaultPath", vault.string()}, {"sourceDir", source.string()}, {"password", password}});
}

Json delete_call(const fs::path& source, const fs::path& vault) {
  return driver_call("delete_plain_export", {{"sourceDir", source.string()}, {"vaultPath", vault.string()}});
}

// An error comes back as it is. Otherwise the text under "ok" is parsed, and the "ok" inside it is
// the verdict of the check, which can be false although the call succeeded.
Json check_answer(const Json& answer) {
  if (!answer.contains("ok")) return answer;
  return Json::parse(answer["ok"].get<std::string>());
}

TEST(ArchivesInvoke, TheCheckComparesEveryFileAndGuardsTheDeletion) {
  testkit::TempDir dir;
  fs::path tmp = dir.path();
  std::map<std::string, std::string> backup = kMail;
  backup[".manifest.json"] = "{}";
  backup["INBOX/4.eml"] = random_text(8000);
  write_tree(tmp / "backup-1", backup);
  fs::path vault = tmp / "backup-1.kovault";
  // Made before the driver runs, since a cut copy is needed as input; the vault of the deletion is
  // created by the driver's first call.
  fs::path earlier = tmp / "earlier.kovault";
  ASSERT_TRUE(write_age_archive(tmp / "backup-1", earlier, "password-1", 0));
  // Folders that differ from the archive.
  write_tree(tmp / "backup-changed", backup);
  // Same length as the original file, so a comparison of sizes alone would miss the change.
  write_tree(tmp / "backup-changed", {{"INBOX/1.eml", "Subject: one\r\n\r\n!"}});
  write_tree(tmp / "backup-missing", backup);
  // 25 files that the archive lacks, five more than the answer lists.
  for (int i = 0; i < 25; ++i) write_tree(tmp / "backup-missing", {{"New/" + std::to_string(100 + i) + ".eml", "n"}});
  // Its one file is a dot file that the file list passes over, so there is nothing to compare.
  write_tree(tmp / "backup-empty", {{"INBOX/.uidvalidity", "1"}});
  std::string bytes = *read_file(earlier);
  ASSERT_FALSE(write_file(tmp / "cut.kovault", bytes.substr(0, bytes.size() - 1024)));
  fs::path own = tmp / "own.kovault";
  testing::make_own_vault(own, {"--password", "pw", "--dir", (tmp / "backup-1").string()});
  // The own-layout payload holds the manifest too, which its check leaves out of the list.
  write_tree(tmp / "backup-own", backup);
  write_tree(tmp / "backup-own", {{".manifest.json", "a manifest the archive does not hold"}});

  testkit::DriverHome home;
  Json create = driver_call("create_encrypted_archive",
                            {{"sourceDir", (tmp / "backup-1").string()}, {"outputPath", vault.string()}, {"password", "password-1"},
                             {"sourceEmail", "x"}, {"folders", Json::array()}, {"strength", "standard"},
                             {"overwrite", false}, {"recovery", false}});
  // The order matters: the archive is made first, then checked, and the deletions come last
  // because they rely on a check from the same run. Both folders to delete are named with
  // --written, as a folder not written in the session is refused.
  auto run = home.run({create, check_call(vault, tmp / "backup-1"), check_call(vault, tmp / "backup-changed"),
                       check_call(vault, tmp / "backup-missing"), check_call(vault, tmp / "backup-empty"),
                       check_call(tmp / "cut.kovault", tmp / "backup-1"), check_call(own, tmp / "backup-own", "pw"),
                       delete_call(tmp / "backup-empty", vault), delete_call(tmp / "backup-1", vault)},
                      {"--written", (tmp / "backup-1").string(), "--written", (tmp / "backup-empty").string()});
  ASSERT_EQ(run.answers.size(), 9u) << run.err;
  ASSERT_EQ(run.answers[0], (Json{{"ok", {{"recoveryCode", nullptr}, {"skipped", nothing_skipped()}}}}));
  // Drops the answer of the creation, so index 0 is now the first check and 6 and 7 are the
  // deletions.
  run.answers.erase(run.answers.begin());
  // Six files: four mails, the PDF and the manifest. INBOX/.uidvalidity is not counted.
  EXPECT_EQ(run.answers[0]["ok"], R"({"files":6,"matched":6,"missing":[],"differing":[],"ok":true})");
  EXPECT_EQ(check_answer(run.answers[1])["differing"], Json::array({"INBOX/1.eml"}));
  EXPECT_EQ(check_answer(run.answers[1])["ok"], false);
  Json missing = check_answer(run.answers[2]);
  // The 6 files of the archive and the 25 new ones. The count is complete, while the list of names
  // stops after 20, at "New/119.eml".
  EXPECT_EQ(missing["files"], 31);
  EXPECT_EQ(missing["matched"], 6);
  ASSERT_EQ(missing["missing"].size(), 20u);
  EXPECT_EQ(missing["missing"][0], "New/100.eml");
  EXPECT_EQ(missing["missing"][19], "New/119.eml");
  // Nothing is missing and nothing differs, yet the verdict is false: a check of no files must not
  // open the way to a deletion.
  EXPECT_EQ(check_answer(run.answers[3]), Json::parse(R"({"files":0,"matched":0,"missing":[],"differing":[],"ok":false})"));
  EXPECT_TRUE(run.answers[4]["error"].get<std::string>().starts_with("Archive damaged or incomplete: ")) << run.answers[4];
  EXPECT_EQ(check_answer(run.answers[5])["ok"], true) << run.answers[5];
  // The six files less the manifest.
  EXPECT_EQ(check_answer(run.answers[5])["files"], 5);
  // This folder was checked against the vault, but the verdict was false, so the check does not
  // count.
  EXPECT_EQ(run.answers[6],
            (Json{{"error", "The archive has not been checked or has changed since; the folder was not deleted"}}));
  // The checks of other folders against the same vault in between have not undone the good check
  // of this one.
  EXPECT_EQ(run.answers[7], (Json{{"ok", nullptr}}));
  EXPECT_FALSE(fs::exists(tmp / "backup-1"));
}

TEST(ArchivesInvoke, EachDeletionGuardOnAFreshCopy) {
  testkit::TempDir dir;
  fs::path tmp = dir.path();
  std::map<std::string, std::string> plain = kMail;
  plain[".backup_info"] = "x";
  std::map<std::string, std::string> zipped = plain;
  // An archive several folders down, to show that the search for such files goes through the whole
  // tree.
  zipped["deep/er/still/old.zip"] = "PK";
  write_tree(tmp / "backup-source", plain);
  fs::path vault = tmp / "Mail.kovault";
  ASSERT_TRUE(write_age_archive(tmp / "backup-source", vault, "pw", 0));
  // Byte for byte the same as the vault, so what sets it apart is its path.
  fs::copy_file(vault, tmp / "Other.kovault");
  fs::copy_file(vault, tmp / "Touched.kovault");
  write_tree(tmp / "backup-zip", zipped);
  fs::path zip_vault = tmp / "Zip.kovault";
  ASSERT_TRUE(write_age_archive(tmp / "backup-zip", zip_vault, "pw", 0));
  write_tree(tmp / "keep", {{"precious.eml", "keep me"}});

  testkit::RecordingDesktop desktop;
  App app(desktop);
  auto check = [&](const fs::path& folder, const fs::path& archive) {
    // backup-unlisted alone is kept out of the register, so that its refusal comes from that
    // guard.
    if (folder.filename() != "backup-unlisted") remember_written_path(*app.written_paths(), folder);
    Json answer = testkit::call_command(app, "check_encrypted_archive",
                                        {{"vaultPath", archive.string()}, {"sourceDir", folder.string()}, {"password", "pw"}});
    // Every folder passes its check first; a refusal further down is then due to what was changed
    // afterwards or to another guard.
    EXPECT_EQ(check_answer(answer)["ok"], true) << answer;
  };
  auto remove = [&](const fs::path& folder, const fs::path& archive) {
    return testkit::call_command(app, "delete_plain_export", {{"sourceDir", folder.string()}, {"vaultPath", archive.string()}});
  };
  auto error = [](const std::string& text) { return Json{{"error", text}}; };
  const std::string not_checked = "The archive has not been checked or has changed since; the folder was not deleted";
  // The archive each folder is checked with. The deletion of backup-other later names a different
  // one.
  const std::map<std::string, fs::path> checked_with = {
      {"backup-unlisted", vault}, {"mail-1", vault},        {"backup-other", tmp / "Other.kovault"},
      {"backup-added", vault},    {"backup-valid", vault},  {"backup-touched", tmp / "Touched.kovault"}};
  for (const auto& [name, archive] : checked_with) {
    write_tree(tmp / name, plain);
    // A link inside that the archive's file list passes over, as it does every dot name.
    if (name == "backup-valid") fs::create_directory_symlink(tmp / "keep", tmp / name / ".keep-link");
    check(tmp / name, archive);
  }
  check(tmp / "backup-zip", zip_vault);
  // The content stays the same and just the time moves, yet the check no longer holds.
  fs::last_write_time(tmp / "Touched.kovault", fs::file_time_type::clock::now());
  // Added after the check: the archive does not hold this mail, and deleting the folder would lose
  // it.
  write_tree(tmp / "backup-added", {{"INBOX/9.eml", "from another backup"}});

  EXPECT_EQ(remove(tmp / "backup-unlisted", vault),
            error("This folder was not written by Korvanta in this session; it was not deleted"));
  // Registered and checked like the others, with the same files; the folder's name is what gets it
  // refused.
  EXPECT_EQ(remove(tmp / "mail-1", vault), error("Not a Korvanta export folder"));
  EXPECT_EQ(remove(tmp / "backup-other", vault), error(not_checked));  // checked against another archive
  EXPECT_EQ(remove(tmp / "backup-touched", tmp / "Touched.kovault"), error(not_checked));
  EXPECT_EQ(remove(tmp / "backup-added", vault), error(not_checked));
  EXPECT_TRUE(fs::exists(tmp / "backup-added" / "INBOX" / "9.eml"));
  // The check passed, as the archive holds the ZIP too, but a folder with archives in it is
  // refused all the same.
  EXPECT_EQ(remove(tmp / "backup-zip", zip_vault), error("MIXED_EXPORT_FOLDER:archives"));
  EXPECT_EQ(remove(tmp / "backup-valid", vault), (Json{{"ok", nullptr}}));
  EXPECT_FALSE(fs::exists(tmp / "backup-valid"));
  // Deleting the folder removes the link in it and leaves what the link points to.
  EXPECT_EQ(*read_file(tmp / "keep" / "precious.eml"), "keep me");
  // A second deletion finds no folder, and the answer is the one for a folder that is no export.
  EXPECT_EQ(remove(tmp / "backup-valid", vault), error("Not a Korvanta export folder"));
  for (const char* kept : {"backup-unlisted", "mail-1", "backup-other", "backup-touched", "backup-added", "backup-zip"})
    EXPECT_TRUE(fs::exists(tmp / kept / "INBOX" / "1.eml")) << kept;
}

// Each folder of a source folder stays open from its listing until its files are packed: a folder
// of more folders than the usual soft descriptor limit of 1024 is packed whole all the same.
TEST(ArchivesInvoke, MoreFoldersThanTheUsualDescriptorLimitArePacked) {
  testkit::TempDir dir;
  std::map<std::string, std::string> files;
  // 1100 folders of one mail each, more than the 1024 descriptors allowed at the start.
  for (int i = 0; i < 1100; ++i) files["F" + std::to_string(i) + "/1.eml"] = "Subject: " + std::to_string(i);
  write_tree(dir.path() / "src", files);
  const fs::path program = dir.path() / "limited-invoke";
  // Lowers the soft limit and leaves the hard one, then becomes the real program with the same
  // arguments, so the limit holds for the driver and not for the test itself.
  ASSERT_FALSE(write_file(program, "#!/bin/sh\nulimit -Sn 1024 && exec " +
                                       testkit::shell_quoted(testkit::built_program("korvanta-invoke")) + " \"$@\"\n"));
  fs::permissions(program, fs::perms::owner_all);
  const fs::path zip = dir.path() / "a.zip", vault = dir.path() / "a.kovault";
  testkit::DriverRun result = testkit::DriverHome(program).run(
      {driver_call("create_zip_archive", {{"sourceDir", (dir.path() / "src").string()}, {"outputPath", zip.string()}}),
       driver_call("create_encrypted_archive", {{"sourceDir", (dir.path() / "src").string()},
                                                {"outputPath", vault.string()}, {"password", "password-1"},
                                                {"sourceEmail", "x"}, {"folders", Json::array()}})});
  ASSERT_EQ(result.answers.size(), 2u) << result.err;
  EXPECT_EQ(result.answers[0], (Json{{"ok", {{"skipped", nothing_skipped()}}}}));
  EXPECT_EQ(result.answers[1], (Json{{"ok", {{"recoveryCode", nullptr}, {"skipped", nothing_skipped()}}}}));
  // The ZIP holds just the files, one per folder, without entries for the folders.
  EXPECT_EQ(run_python("import sys, zipfile\nprint(len(zipfile.ZipFile(sys.argv[1]).namelist()))", {zip.string()}),
            "1100\n");
  auto entries = read_archive(vault, "password-1");
  ASSERT_TRUE(entries) << entries.error();
  // Names ending in "/" would be folders and are left out of the count.
  EXPECT_EQ(std::count_if(entries->begin(), entries->end(), [](const ReadEntry& e) { return !e.name.ends_with("/"); }),
            1100);
}

}  // namespace
}  // namespace korvanta
