/*
 * Tests how mail folder names become directories inside a backup, and how the recorded
 * name-to-directory map is kept. A name is first turned into a path that Windows accepts;
 * assignment then starts from the recorded entries and adds " ~" and a short hash where the new
 * path would clash with another folder's directory or files. The map is written to the backup
 * folder and read back on a later run, so a folder keeps its directory. The expected hashes are
 * computed by calling short_name_hash, so these tests fix the suffix's place but not its value.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backup/folder_map.hpp"
#include "backup/folder_names.hpp"
#include "common/file_io.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

std::string dir_of(std::string_view name) { return dir_text(folder_to_dir_path(name)); }

// Trailing dots and spaces go before the device name check: "CON." is cut to "CON" and then
// becomes "CON_". The underscore follows the part before the first dot, so "Aux.2024.x" gives
// "Aux_.2024.x". A component left empty turns into "_".
TEST(FolderToDirPath, MakesWindowsSafeComponents) {
  std::string a199(199, 'A');
  struct Case {
    std::string in, out;
  } cases[] = {
      {"INBOX", "INBOX"},
      {"INBOX/Sub", "INBOX/Sub"},
      {"INBOX.Sub", "INBOX.Sub"},
      {"Entw&APw-rfe", "Entw\u00fcrfe"},
      {"e\u0301", "\u00e9"},
      {"a:b", "a_b"},
      {"Tab\tName", "Tab_Name"},
      {"x\u0085y", "x_y"},
      {"CON", "CON_"},
      {"con.txt", "con_.txt"},
      {"Aux.2024.x", "Aux_.2024.x"},
      {"COM0", "COM0_"},
      {"CON ", "CON_"},
      {"CON.", "CON_"},
      {"COM10", "COM10"},
      {"LPT", "LPT"},
      {" COM1", " COM1"},
      {"Archive.", "Archive"},
      {"Notes. . ", "Notes"},
      {"...", "_"},
      {".hidden", "_hidden"},
      {"\u3000", "_"},
      {"", "_"},
      {"/x", "_/x"},
      {"a//b", "a/_/b"},
      {"INBOX/", "INBOX/_"},
      {"R&D", "R&D-"},
      {a199 + "\u00e9", a199},
      {a199 + " BBBBB", a199},
  };
  for (const Case& c : cases) EXPECT_EQ(dir_of(c.in), c.out) << c.in;
}

TEST(AssignFolderDirs, GivesClashingNamesDistinctDirectoriesAndKeepsTheMap) {
  auto dirs = assign_folder_dirs({}, {"archive", "Archive", "Archive"});
  // "Archive" gets the plain directory although "archive" is listed first, so the list's order
  // does not decide. The name listed twice yields one entry.
  EXPECT_EQ(dir_text(dirs.dirs["Archive"]), "Archive");
  EXPECT_EQ(dir_text(dirs.dirs["archive"]), "archive ~" + short_name_hash("archive"));
  EXPECT_EQ(dirs.dirs.size(), 2u);

  // Recorded entries come before new names: "archive" now keeps the plain directory and "Archive"
  // moves aside, the reverse of the case above. "Gone" is not among the names asked for, yet its
  // entry stays.
  dirs = assign_folder_dirs({{"archive", "archive"}, {"Gone", "Gone"}}, {"Archive"});
  EXPECT_EQ(dir_text(dirs.dirs["archive"]), "archive");
  EXPECT_EQ(dir_text(dirs.dirs["Archive"]), "Archive ~" + short_name_hash("Archive"));
  EXPECT_EQ(dir_text(dirs.dirs["Gone"]), "Gone");

  dirs = assign_folder_dirs({}, {"A/B", "a/b"});
  // Paths that differ only in case clash as a whole, but the suffix goes on the last component
  // alone.
  EXPECT_EQ(dir_text(dirs.dirs["a/b"]), "a/b ~" + short_name_hash("a/b"));

  // Device names keep what an existing map recorded.
  dirs = assign_folder_dirs({{"con.txt", "con.txt_"}}, {"con.txt"});
  // A fresh assignment would give "con_.txt"; changing a recorded path would part the folder from
  // the files it already has.
  EXPECT_EQ(dir_text(dirs.dirs["con.txt"]), "con.txt_");
}

TEST(AssignFolderDirs, KeepsFolderDirectoriesApartFromMboxAndMessageFiles) {
  // "Work.mbox" and "Work/123.eml" are where the folder "Work" may put its own files.
  // "Work/12a.eml" is free because 12a is no number, and "Other/5.eml" because no folder "Other"
  // is in the list.
  auto dirs = assign_folder_dirs({}, {"Work", "Work.mbox", "Work/123.eml", "Work/12a.eml", "Other/5.eml"});
  EXPECT_EQ(dir_text(dirs.dirs["Work"]), "Work");
  EXPECT_EQ(dir_text(dirs.dirs["Work.mbox"]), "Work.mbox ~" + short_name_hash("Work.mbox"));
  EXPECT_EQ(dir_text(dirs.dirs["Work/123.eml"]), "Work/123.eml ~" + short_name_hash("Work/123.eml"));
  EXPECT_EQ(dir_text(dirs.dirs["Work/12a.eml"]), "Work/12a.eml");
  EXPECT_EQ(dir_text(dirs.dirs["Other/5.eml"]), "Other/5.eml");
  // The other way round: an existing directory makes the new folder move aside.
  dirs = assign_folder_dirs({{"work.MBOX", "work.MBOX"}, {"W/7.eml", "W/7.eml"}}, {"Work", "W"});
  // The recorded "work.MBOX" blocks "Work.mbox" despite its case, so the whole folder "Work"
  // moves, not just its file.
  EXPECT_EQ(dir_text(dirs.dirs["Work"]), "Work ~" + short_name_hash("Work"));
  EXPECT_EQ(dir_text(dirs.dirs["W"]), "W ~" + short_name_hash("W"));
}

// A folder named as a repair sets a damaged file aside, or as a file is written before its rename,
// would stand where the repair puts that file: it gets a directory of its own.
TEST(AssignFolderDirs, KeepsFolderDirectoriesApartFromWhatARepairSetsAside) {
  std::vector<std::string> moved = {"INBOX/9.eml.bad", "INBOX/9.eml.BAD.2", "INBOX/9.eml.part", "Gone.mbox.bad",
                                    "Gone.mbox.bad.10", "Gone.mbox.part"};
  // Near misses that must stay as they are: "badge" and "bad.x" are not the endings of a file set
  // aside, x is no message number, and no folder "Other" exists to own such files.
  std::vector<std::string> kept = {"INBOX", "Gone", "INBOX/9.eml.badge", "INBOX/9.eml.bad.x", "INBOX/x.eml.bad",
                                   "Other.mbox.bad", "Other/9.eml.bad"};
  std::vector<std::string> names = moved;
  names.insert(names.end(), kept.begin(), kept.end());
  auto dirs = assign_folder_dirs({}, names);
  for (const std::string& name : moved) EXPECT_EQ(dir_text(dirs.dirs[name]), name + " ~" + short_name_hash(name));
  for (const std::string& name : kept) EXPECT_EQ(dir_text(dirs.dirs[name]), name);
  // The other way round: an existing directory of such a name makes the new folder move aside.
  dirs = assign_folder_dirs({{"Gone.mbox.bad.1", "Gone.mbox.bad.1"}, {"W/7.eml.part", "W/7.eml.part"}}, {"Gone", "W"});
  EXPECT_EQ(dir_text(dirs.dirs["Gone"]), "Gone ~" + short_name_hash("Gone"));
  EXPECT_EQ(dir_text(dirs.dirs["W"]), "W ~" + short_name_hash("W"));
}

// A folder below a name where another folder's file lies ("INBOX.mbox.bad/Sub" beside the damaged
// INBOX.mbox kept aside) would need a directory in that file's place: that component moves aside.
TEST(AssignFolderDirs, KeepsFolderDirectoriesFromBelowAnotherFoldersFiles) {
  for (const std::string below : {"INBOX.mbox.bad/Sub", "INBOX.mbox/Sub", "INBOX/4.eml.bad.1/Sub", "INBOX/4.eml/A/B"}) {
    auto dirs = assign_folder_dirs({{"INBOX", "INBOX"}}, {below});
    // Cuts the name after the component that clashes, searching from index 6 to skip "INBOX/". For
    // "INBOX/4.eml/A/B" the slash is found at 11, so top is "INBOX/4.eml" and rest is "/A/B". The
    // suffix lands between them, while its hash is taken over the full folder name.
    std::string top = below.substr(0, below.find('/', below.starts_with("INBOX/") ? 6 : 0));
    std::string rest = below.substr(top.size());
    EXPECT_EQ(dir_text(dirs.dirs[below]), top + " ~" + short_name_hash(below) + rest) << below;
  }
  // The other way round: a directory below such a name makes the new folder move aside.
  auto dirs = assign_folder_dirs({{"Work.mbox.bad/Sub", "Work.mbox.bad/Sub"}, {"W/7.eml/X", "W/7.eml/X"}}, {"Work", "W"});
  EXPECT_EQ(dir_text(dirs.dirs["Work"]), "Work ~" + short_name_hash("Work"));
  EXPECT_EQ(dir_text(dirs.dirs["W"]), "W ~" + short_name_hash("W"));
  dirs = assign_folder_dirs({}, {"INBOX", "INBOX.mbox.badge/Sub", "INBOX/x.eml/Sub"});
  EXPECT_EQ(dir_text(dirs.dirs["INBOX.mbox.badge/Sub"]), "INBOX.mbox.badge/Sub");
  EXPECT_EQ(dir_text(dirs.dirs["INBOX/x.eml/Sub"]), "INBOX/x.eml/Sub");
}

TEST(LegacyFallback, UsesTheOldFlatDirectoryOnlyWhenItIsNotShared) {
  EXPECT_EQ(sanitize_file_name("INBOX/Sub"), "INBOX_Sub");
  EXPECT_EQ(sanitize_file_name("Entw&APw-rfe"), "Entw&APw-rfe");
  // Both names flatten to "a_b", so an old directory of that name could belong to either and
  // neither may use it.
  auto both = assign_folder_dirs({}, {"a/b", "a_b"});
  EXPECT_EQ(both.no_legacy_fallback, (std::set<std::string>{"a/b", "a_b"}));

  testkit::TempDir root;
  auto alone = assign_folder_dirs({}, {"a/b"});
  EXPECT_TRUE(alone.no_legacy_fallback.empty());
  // The next checks build on one another's state on disk: with neither directory there the new
  // path is returned, with only "a_b" the old one, and once "a/b" exists it wins although "a_b" is
  // still there.
  EXPECT_EQ(folder_dir_with_legacy_fallback(alone, root.path(), "a/b"), root.path() / "a" / "b");
  std::filesystem::create_directory(root.path() / "a_b");
  EXPECT_EQ(folder_dir_with_legacy_fallback(alone, root.path(), "a/b"), root.path() / "a_b");
  EXPECT_EQ(folder_dir_with_legacy_fallback(both, root.path(), "a/b"), root.path() / "a" / "b");
  std::filesystem::create_directories(root.path() / "a" / "b");
  EXPECT_EQ(folder_dir_with_legacy_fallback(alone, root.path(), "a/b"), root.path() / "a" / "b");

  // "", "." and ".." have no legacy location: the backup folder itself or its parent never is one.
  auto odd = assign_folder_dirs({}, {"", ".", ".."});
  for (const char* name : {"", ".", ".."})
    EXPECT_EQ(folder_dir_with_legacy_fallback(odd, root.path(), name), root.path() / to_path(odd.dirs[name])) << name;
  EXPECT_EQ(dir_text(odd.dirs[""]), "_");
}

TEST(LegacyFallback, NeverTakesTheProgramsFilesOrAnotherFoldersDirectory) {
  struct Case {
    std::vector<std::string> names;
    // The names expected in no_legacy_fallback. Case is ignored and the ".part" and ".bad" forms
    // count too, but ".last_runs" is merely similar and stays out; likewise "a_bc" only shares its
    // first letters with "a_b".
    std::set<std::string> without_fallback;
  } cases[] = {
      {{".backup.lock", ".folder_map.json", ".backup_info", ".last_run", ".manifest.json", ".hidden"},
       {".backup.lock", ".folder_map.json", ".backup_info", ".last_run", ".manifest.json"}},
      {{".Manifest.JSON", ".folder_map.json.part", ".last_run.bad", ".last_runs"},
       {".Manifest.JSON", ".folder_map.json.part", ".last_run.bad"}},
      // The legacy directory of "a/b" is "a_b", the directory above another folder's directory.
      {{"a/b", "a_b/c"}, {"a/b"}},
      {{"a/b", "a_bc/d", "INBOX", "INBOX/Sub"}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(assign_folder_dirs({}, c.names).no_legacy_fallback, c.without_fallback) << c.names.front();

  // A legacy name that is a file (another folder's MBOX file, say) is no legacy directory.
  testkit::TempDir root;
  auto dirs = assign_folder_dirs({}, {"Work", "Work.mbox"});
  write_file(root.path() / "Work.mbox", "From x\n");
  EXPECT_EQ(folder_dir_with_legacy_fallback(dirs, root.path(), "Work.mbox"),
            root.path() / ("Work.mbox ~" + short_name_hash("Work.mbox")));
}

TEST(AssignRenumberedDir, RecordsOneDistinctEntry) {
  auto dirs = assign_folder_dirs({}, {"INBOX"});
  DirPath first = assign_renumbered_dir(dirs.dirs, "inbox");
  EXPECT_EQ(dir_text(first), "inbox ~" + short_name_hash("inbox"));
  // The first call adds its entry to the map passed in, so asking again must return that entry and
  // not a second suffixed one.
  EXPECT_EQ(assign_renumbered_dir(dirs.dirs, "inbox"), first);
  EXPECT_EQ(dirs.dirs.size(), 2u);
}

class FolderMapFile : public ::testing::Test {
 protected:
  // write_file returns a true value on failure, hence ASSERT_FALSE. A failed assertion here leaves
  // only this helper, and the calling test goes on.
  void write_map(const std::string& text) { ASSERT_FALSE(write_file(root.path() / kFolderMapFile, text)); }
  bool exists(const char* name) { return std::filesystem::exists(root.path() / name); }
  testkit::TempDir root;
};

TEST_F(FolderMapFile, WritesTheFixedFormAndReadsItBack) {
  auto dirs = assign_folder_dirs({}, {"INBOX", "INBOX/Sub", "Quote\"Tab\t"});
  ASSERT_TRUE(write_folder_map(dirs.dirs, root.path()));
  // Compared byte for byte: two-space indents, sorted keys and no newline at the end.
  EXPECT_EQ(*read_file(root.path() / kFolderMapFile),
            "{\n  \"folders\": {\n    \"INBOX\": \"INBOX\",\n    \"INBOX/Sub\": \"INBOX/Sub\",\n"
            "    \"Quote\\\"Tab\\t\": \"Quote_Tab_\"\n  },\n  \"version\": 1\n}");
  auto loaded = load_folder_map(root.path(), {}, UnreadableMap::MovedAside);
  EXPECT_TRUE(loaded.warnings.empty());
  EXPECT_EQ(loaded.dirs.dirs, dirs.dirs);
  EXPECT_FALSE(exists(".folder_map.json.part"));

  ASSERT_TRUE(write_folder_map({}, root.path()));
  EXPECT_EQ(*read_file(root.path() / kFolderMapFile), "{\n  \"folders\": {},\n  \"version\": 1\n}");
}

// Each unreadable map moved aside keeps a name of its own: a later one never replaces an earlier.
TEST_F(FolderMapFile, TreatsUnreadableMapsByTheFlag) {
  const std::vector<std::string> texts = {"{}", "{\"folders\": []}", "{\"folders\": {\"a\": 1}}",
                                          "{\"folders\": {}} x", "\xEF\xBB\xBF{\"folders\": {}}"};
  // The first file moved aside has no number: index 0 gives ".folder_map.json.bad", index 1
  // ".folder_map.json.bad.1".
  auto aside = [](std::size_t i) { return ".folder_map.json.bad" + (i == 0 ? "" : "." + std::to_string(i)); };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    write_map(texts[i]);
    // Left has to come first, since it keeps the file in place for the MovedAside call below to
    // find.
    auto kept = load_folder_map(root.path(), {"INBOX"}, UnreadableMap::Left);
    EXPECT_EQ(kept.warnings, std::vector<std::string>{"The folder map of this backup is unreadable (.folder_map.json)"});
    EXPECT_TRUE(exists(".folder_map.json"));
    auto moved = load_folder_map(root.path(), {"INBOX"}, UnreadableMap::MovedAside);
    EXPECT_EQ(moved.warnings,
              std::vector<std::string>{"The folder map of this backup was unreadable and was moved to " + aside(i)});
    EXPECT_FALSE(exists(".folder_map.json"));
    EXPECT_EQ(dir_text(moved.dirs.dirs["INBOX"]), "INBOX");
  }
  // Checked only after the last move, so that a later map overwriting an earlier one would show.
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(*read_file(root.path() / aside(i)), texts[i]);
  write_map("{\"folders\": {\"\xff\": \"x\"}}");  // not UTF-8: as if missing
  EXPECT_TRUE(load_folder_map(root.path(), {}, UnreadableMap::MovedAside).warnings.empty());
  // Even with MovedAside this file is neither renamed nor warned about, unlike the five texts
  // above.
  EXPECT_TRUE(exists(".folder_map.json"));
}

TEST_F(FolderMapFile, DropsInvalidEntriesWithAWarningEach) {
  std::string long255(255, 'x'), long256(256, 'x');
  write_map(R"({"version": 7, "folders": {"e1": "", "e2": "/abs", "e3": "x/../y", "e4": "x/./y", "e5": "x//y",
             "e6": "x/", "e7": "c:tmp", "e8": "a\\b", "ok": ")" + long255 + R"(", "long": ")" + long256 +
            R"(", "INBOX": "Inbox", "inbox": "INBOX"}})");
  auto loaded = load_folder_map(root.path(), {"inbox"}, UnreadableMap::MovedAside);
  // Eight from e1 to e8, one for "long" at 256 characters where 255 still pass, and one for
  // "inbox", whose "INBOX" equals the "Inbox" already taken but for case. The version 7 adds none.
  EXPECT_EQ(loaded.warnings.size(), 10u);
  EXPECT_EQ(loaded.warnings.front(), "Ignored invalid folder map entry \"e1\" \u2192 \"\"");
  EXPECT_EQ(dir_text(loaded.dirs.dirs["INBOX"]), "Inbox");
  EXPECT_EQ(dir_text(loaded.dirs.dirs["ok"]), long255);
  // Its recorded entry was dropped, so "inbox" is assigned afresh and gets the suffix because
  // "Inbox" is taken.
  EXPECT_EQ(dir_text(loaded.dirs.dirs["inbox"]), "inbox ~" + short_name_hash("inbox"));
}

}  // namespace
}  // namespace korvanta::backup
