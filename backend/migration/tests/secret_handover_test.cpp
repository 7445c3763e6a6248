// Token files and password variables: how secrets reach imapsync without its command line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>

#include "common/file_io.hpp"
#include "migration/password_env.hpp"
#include "migration/token_files.hpp"
#include "testkit/must_run.hpp"
#include "testkit/small_volume.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// The password is filled in on purpose: an account with a token must not give a password variable,
// which the case of two such accounts checks below.
AccountConfig oauth(const std::string& token) {
  AccountConfig a;
  a.auth_method = "oauth2";
  a.oauth_access_token = token;
  a.password = "unused";
  return a;
}

AccountConfig password(const std::string& secret) {
  AccountConfig a;
  a.password = secret;
  return a;
}

// lstat does not follow a symbolic link, so a link would show its own mode. The mask keeps the
// special bits besides the permissions, and a path that cannot be read gives 0, which no check
// here expects.
unsigned mode_of(const fs::path& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// With the error code, a folder that cannot be opened gives an empty list instead of an exception,
// so an empty result does not prove that the folder exists.
std::vector<fs::path> entries(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) found.push_back(e.path());
  return found;
}

TEST(TokenFiles, TwoOauthAccountsGetTwoPrivateFilesThatTheSetDeletes) {
  testkit::TempDir dir;
  fs::path folder = dir.path() / "imapsync-tmp";
  auto exit_list = std::make_shared<ExitCleanupList>();
  // An entry that is not the set's own, to show that registering appends to the list and releasing
  // takes away only the token files.
  exit_list->paths = {dir.path() / "other"};
  AccountConfig source = oauth("src-token"), destination = oauth("dst-token");
  auto written = write_token_files(folder, source, destination);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(source.oauth_access_token, "src-token");  // the given records stay as they were

  const auto& paths = written->files.paths();
  ASSERT_EQ(paths.size(), 2u);
  // The returned records carry the path of the file in the field that held the token.
  EXPECT_EQ(written->source.oauth_access_token, paths[0].string());
  EXPECT_EQ(written->destination.oauth_access_token, paths[1].string());
  EXPECT_NE(paths[0], paths[1]);
  EXPECT_EQ(mode_of(folder), 0700u);
  for (const auto& [path, token] : {std::pair{paths[0], "src-token"}, std::pair{paths[1], "dst-token"}}) {
    EXPECT_EQ(path.parent_path(), folder);
    EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex("^korvanta-token-[0-9a-f]{32}$"))) << path;
    EXPECT_EQ(mode_of(path), 0600u);
    EXPECT_EQ(read_file(path), std::string(token) + "\n");
  }

  register_exit_cleanup(written->files, exit_list);
  EXPECT_EQ(exit_list->paths, (std::vector<fs::path>{dir.path() / "other", paths[0], paths[1]}));
  // The release below has to get past the missing file, still delete the second one and take both
  // paths off the list.
  fs::remove(paths[0]);  // someone else deleted one already
  // The set is moved after it was registered, so the link to the exit list has to move with it.
  TokenFileSet set = std::move(written->files);
  set.release();
  EXPECT_TRUE(entries(folder).empty());
  EXPECT_EQ(exit_list->paths, (std::vector<fs::path>{dir.path() / "other"}));
  EXPECT_TRUE(set.paths().empty());
}

TEST(TokenFiles, DestroyingTheSetDeletesItsFiles) {
  testkit::TempDir dir;
  auto exit_list = std::make_shared<ExitCleanupList>();
  {
    auto written = write_token_files(dir.path() / "t", password("p"), oauth("dst"));
    ASSERT_TRUE(written);
    ASSERT_EQ(written->files.paths().size(), 1u);
    EXPECT_EQ(written->source.oauth_access_token, std::nullopt);
    // The end of this block destroys the set, which must delete the file and also clear its entry
    // from the list that lives on.
    register_exit_cleanup(written->files, exit_list);
  }
  EXPECT_TRUE(entries(dir.path() / "t").empty());
  EXPECT_TRUE(exit_list->paths.empty());
}

TEST(TokenFiles, PasswordAccountsWriteNothingAndGiveTheirVariables) {
  testkit::TempDir dir;
  AccountConfig no_token = oauth("");
  // Leaves the method at oauth2 but the token unset, which is not the same as an empty token.
  no_token.oauth_access_token.reset();
  no_token.password = "";
  struct Case {
    AccountConfig source, destination;
    PasswordEnv env;
    std::size_t files;
  } cases[] = {
      {password("one"), password("two"), {{"IMAPSYNC_PASSWORD1", "one"}, {"IMAPSYNC_PASSWORD2", "two"}}, 0},
      {oauth("a"), oauth("b"), {}, 2},
      {no_token, oauth("b"), {{"IMAPSYNC_PASSWORD1", ""}}, 1},  // oauth2 without a token signs in with its password
      {password("one"), no_token, {{"IMAPSYNC_PASSWORD1", "one"}, {"IMAPSYNC_PASSWORD2", ""}}, 0},
  };
  for (const auto& c : cases) {
    fs::path folder = dir.path() / "imapsync-tmp";
    EXPECT_EQ(set_password_env(c.source, c.destination), c.env);
    auto written = write_token_files(folder, c.source, c.destination);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->files.paths().size(), c.files);
    // The folder is made only when there is a token to write, so two password sign-ins leave
    // nothing on disk.
    EXPECT_EQ(fs::exists(folder), c.files > 0);
    written->files.release();
    fs::remove_all(folder);
  }
}

TEST(TokenFiles, AFailedDestinationWriteLeavesNoTokenBehind) {
  testkit::SmallVolume volume(testkit::SmallVolume::Kind::Tmpfs, 1);
  if (!volume.available()) KORVANTA_SKIP(volume.why_not());
  fs::path folder = volume.path() / "imapsync-tmp";
  // The source's short token fits, but the destination's 4 << 20 = 4,194,304 bytes do not. The
  // failure thus comes after the first file was written, and that file has to be deleted again.
  auto written = write_token_files(folder, oauth("small"), oauth(std::string(4 << 20, 't')));
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "Could not write the access token file: No space left on device");
  EXPECT_TRUE(entries(folder).empty());
}

TEST(TokenFiles, AFolderThatCannotBeMadeFailsWithTheSystemsText) {
  testkit::TempDir dir;
  ASSERT_FALSE(write_file(dir.path() / "file", "x"));
  // The parent of the wanted folder is a regular file, so making the folder fails and the error
  // ends with the system's words for that.
  auto written = write_token_files(dir.path() / "file" / "imapsync-tmp", oauth("a"), password("b"));
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "Could not write the access token file: Not a directory");
}

}  // namespace
}  // namespace korvanta
