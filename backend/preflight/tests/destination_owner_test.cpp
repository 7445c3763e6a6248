// The check before a run names, all at once, what in the backup folder a run would refuse as not
// the user's own, with the command that mends it, and leaves the user's own setups alone: a folder
// made under umask 002 whose group is the user's private group, and files a run never writes in
// place.
#include "preflight/destination_owner.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "testkit/system_user.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// A backup folder as a run under umask 002 leaves it, every entry open to its group.
struct OpenToGroup {
  testkit::TempDir destination;
  fs::path root = destination.path() / "backup";
  std::vector<fs::path> written_in_place = {root, root / "INBOX", root / "INBOX.mbox", root / "INBOX" / ".downloaded_uids",
                                            root / ".backup.lock"};
  fs::path made_new = root / "INBOX" / "1.eml";

  OpenToGroup() {
    fs::create_directories(root / "INBOX");
    for (const fs::path& file : {root / "INBOX.mbox", root / "INBOX" / ".downloaded_uids", root / ".backup.lock", made_new})
      EXPECT_FALSE(write_file(file, "x"));
    for (const fs::path& entry : written_in_place) fs::permissions(entry, fs::perms::group_write, fs::perm_options::add);
    fs::permissions(made_new, fs::perms::group_write, fs::perm_options::add);
  }
  void give_group(const fs::path& entry, gid_t gid) const { EXPECT_EQ(::lchown(entry.c_str(), ::geteuid(), gid), 0); }
};

TEST(DestinationOwner, AFolderOpenOnlyToTheUsersPrivateGroupIsTheUsers) {
  OpenToGroup backup;  // made by this process: its group is the user's own, with no other member
  EXPECT_EQ(not_own_blocker(backup.root), std::nullopt);
  EXPECT_EQ(not_own_blocker(backup.destination.path() / "missing"), std::nullopt);
}

TEST(DestinationOwner, EveryPathOpenToAnotherUserIsNamedOnceWithTheCommandThatMendsIt) {
  testkit::SystemUser other("kvgroup");
  ASSERT_TRUE(other.available()) << other.why_not();
  OpenToGroup backup;
  for (const fs::path& entry : backup.written_in_place) backup.give_group(entry, other.gid());
  backup.give_group(backup.made_new, other.gid());  // read by a run, never written: not named
  fs::create_directory(backup.root / "Sent");
  fs::permissions(backup.root / "Sent", fs::perms::others_write, fs::perm_options::add);  // the user's group, but open to all
  fs::create_symlink("/etc/passwd", backup.root / "Sent.mbox");                         // not followed
  fs::create_directory(backup.root / "Old.eml");  // a folder, though named like a saved message
  fs::permissions(backup.root / "Old.eml", fs::perms::others_write, fs::perm_options::add);

  auto blocker = not_own_blocker(backup.root);
  ASSERT_TRUE(blocker);
  std::vector<fs::path> named = backup.written_in_place;
  named.push_back(backup.root / "Sent");
  named.push_back(backup.root / "Old.eml");
  std::string chmod = "chmod go-w";
  for (const fs::path& entry : named) {
    EXPECT_NE(blocker->find("\n" + entry.string() + ": writable by its group or others (mode 0"), std::string::npos)
        << entry << "\n" << *blocker;
    chmod += " '" + entry.string() + "'";
  }
  EXPECT_EQ(blocker->find(backup.made_new.string()), std::string::npos) << *blocker;
  EXPECT_EQ(blocker->find("passwd"), std::string::npos) << *blocker;
  EXPECT_NE(blocker->find("\nTo close them to others, run: chmod go-w '"), std::string::npos) << *blocker;
  for (const fs::path& entry : named) EXPECT_NE(blocker->find(" '" + entry.string() + "'"), std::string::npos) << entry;
}

TEST(DestinationOwner, AnEntryOfAnotherUserIsNamedWithItsOwner) {
  testkit::SystemUser other("kvowner");
  ASSERT_TRUE(other.available()) << other.why_not();
  testkit::TempDir destination;
  fs::path root = destination.path() / "it's here";
  fs::create_directories(root);
  ASSERT_FALSE(write_file(root / "INBOX.mbox", ""));
  other.give(root / "INBOX.mbox");
  fs::permissions(root, fs::perms::group_write, fs::perm_options::add);
  ASSERT_EQ(::lchown(root.c_str(), ::geteuid(), other.gid()), 0);
  auto blocker = not_own_blocker(root);
  ASSERT_TRUE(blocker);
  EXPECT_NE(blocker->find((root / "INBOX.mbox").string() + ": owned by user " + std::to_string(other.uid())),
            std::string::npos)
      << *blocker;
  EXPECT_NE(blocker->find("run: chmod go-w '" + destination.path().string() + "/it'\\''s here'"), std::string::npos)
      << *blocker;
}

}  // namespace
}  // namespace korvanta
