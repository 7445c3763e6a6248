// The permission table of the three windows and the file scopes of the two file operations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "config/known_folders.hpp"
#include "config/permissions.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// Every entry names one of the three windows, a file operation carries its scope, and a window
// not named by an operation's entries is refused it, whatever the letter case or a suffix.
TEST(Permissions, AnOperationIsAllowedExactlyToTheWindowsOfItsEntries) {
  const std::set<std::string> windows = {"main", "explorer", "print"};
  // Gathers the windows of an operation over all its entries, so the check below also holds if one
  // is split among several.
  std::map<std::string, std::set<std::string>> allowed;
  for (const auto& e : built_in_permissions().entries()) {
    EXPECT_NE(e.operation.find(':'), std::string::npos) << e.operation;
    EXPECT_FALSE(e.windows.empty()) << e.operation;
    // Holds both ways: a file operation without a scope fails, and so does a scope on any other
    // operation.
    EXPECT_EQ(e.scope != nullptr, e.operation.starts_with("fs:")) << e.operation;
    for (const auto& w : e.windows) {
      EXPECT_TRUE(windows.contains(w)) << e.operation << " names " << w;
      allowed[e.operation].insert(w);
    }
  }
  // "Main", "" and "explorer2" are in no entry, so find() must return null for them with every
  // operation.
  for (const auto& [operation, labels] : allowed)
    for (const char* label : {"main", "explorer", "print", "Main", "", "explorer2"})
      EXPECT_EQ(built_in_permissions().find(operation, label) != nullptr, labels.contains(label))
          << operation << " called by \"" << label << "\"";
}

// The expectations are written out by hand. The test above takes its own from the table and would
// not notice a window granted too much.
TEST(Permissions, WhoMayCallWhat) {
  struct Case {
    const char* label;
    const char* operation;
    bool allowed;
  } cases[] = {
      {"explorer", "dialog:open", false}, {"explorer", "clipboard:write_text", true},
      {"explorer", "window:set_title", true}, {"explorer", "window:close", true},
      {"explorer", "fs:write_text_file", false}, {"explorer", "webview:print", false},
      {"explorer", "shell:open", true},         {"print", "shell:open", false},
      {"print", "clipboard:write_text", false}, {"print", "webview:print", true},
      {"print", "window:close", true},          {"print", "event:listen", true},
      {"print", "window:set_focus", false},    {"main", "window:close", false},
      {"main", "dialog:save", true},           {"main", "fs:mkdir", true},
      {"main", "shell:open", true},            {"main", "window:set_title", false},
      {"Main", "dialog:open", false},          {"explorer2", "event:emit", false},
      {"main", "dialog:nothing", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(built_in_permissions().find(c.operation, c.label) != nullptr, c.allowed) << c.label << " " << c.operation;
  EXPECT_EQ(acl_refusal_text("dialog:open"), "Command dialog:open not allowed by ACL");
}

class FileScopes : public ::testing::Test {
 protected:
  // The known folders are read once per process, so the whole suite shares one home folder.
  static void SetUpTestSuite() {
    home_ = new testkit::TempDir;
    // Both variables must be set before the first folder lookup, because GLib keeps what it has
    // read. The .config folder is not created, so no user-dirs file is found there and the usual
    // names under the temporary home apply.
    setenv("HOME", home_->path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_->path() / ".config").c_str(), 1);
    fs::create_directories(home_->path() / "Documents/korvanta/sub");
    fs::create_directories(home_->path() / "outside");
    // The link lies inside the scope but leads out of it; a path through it must be refused.
    fs::create_symlink(home_->path() / "outside", home_->path() / "Documents/korvanta/escape");
  }
  static void TearDownTestSuite() { delete home_; }

  // Relies on main having an entry for this operation with a scope; without one the null pointer
  // would be dereferenced.
  static const FileScope& scope() { return *built_in_permissions().find("fs:write_text_file", "main")->scope; }
  static fs::path home() { return home_->path(); }

  static testkit::TempDir* home_;
};
testkit::TempDir* FileScopes::home_ = nullptr;

TEST_F(FileScopes, KnownFoldersFallBackToTheHomeFolder) {
  EXPECT_EQ(*documents_folder(), home() / "Documents");
  EXPECT_EQ(*downloads_folder(), home() / "Downloads");
  EXPECT_EQ(*desktop_folder(), home() / "Desktop");
  // "$HOME" is no placeholder of the table, even though a home folder is set.
  EXPECT_FALSE(known_folder("$HOME"));
}

TEST_F(FileScopes, OnlyTheKorvantaFoldersAreInScope) {
  // Neither "new/deeper" nor the Downloads folder exists, and both are still admitted, as only the
  // existing part of a path is resolved. "korvanta/../a.txt" becomes "Documents/a.txt" and
  // "escape/a.txt" becomes "outside/a.txt", which puts both outside. "korvanta2" shares only its
  // first letters with the folder, and the relative path is refused although its names would fit.
  struct Case {
    fs::path path;
    bool admitted;
  } cases[] = {
      {home() / "Documents/korvanta/sub/a.txt", true},
      {home() / "Documents/korvanta/new/deeper/b.txt", true},
      {home() / "Documents/korvanta", true},
      {home() / "Downloads/korvanta/x.txt", true},
      {home() / "Desktop/korvanta/x.txt", true},
      {home() / "Documents/a.txt", false},
      {home() / "Documents/korvanta2/a.txt", false},
      {home() / "Documents/korvanta/../a.txt", false},
      {home() / "Documents/korvanta/escape/a.txt", false},
      {"Documents/korvanta/a.txt", false},
      {"/etc/passwd", false},
  };
  for (const auto& c : cases) EXPECT_EQ(scope().admits(c.path), c.admitted) << c.path;
  // Creating folders is checked through its own entry, which could be given another scope than
  // writing text.
  EXPECT_TRUE(built_in_permissions().find("fs:mkdir", "main")->scope->admits(home() / "Desktop/korvanta/f"));
  EXPECT_EQ(forbidden_path_text("/x/a.txt"), "forbidden path: /x/a.txt");
}

}  // namespace
}  // namespace korvanta
