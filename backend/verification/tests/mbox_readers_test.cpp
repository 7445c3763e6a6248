// An MBOX backup of mail that MBOX readers stumble over, read back by two other readers (Python's
// mailbox module and mutt), and verify_export on it whole and with one byte changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "backup/folder_map.hpp"
#include "backup/manifest.hpp"
#include "backup/mbox_files.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/backup_copy_check.hpp"
#include "verification/export_verification.hpp"
#include "verification_mailbox.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// The messages Python's mailbox.mbox finds in the file, each as its bytes.
std::vector<std::string> python_messages(const fs::path& mbox) {
  const char* script =
      "import mailbox,sys\n"
      "for k in mailbox.mbox(sys.argv[1]).keys(): print(mailbox.mbox(sys.argv[1]).get_bytes(k).hex())\n";
  auto result = testkit::run_process({"python3", "-c", script, mbox.string()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::vector<std::string> out;
  std::istringstream lines(result.out);
  for (std::string hex; std::getline(lines, hex);) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    out.push_back(bytes);
  }
  return out;
}

struct MuttIndex {
  std::vector<std::string> subjects;  // in the file's order
  std::string count;                  // as mutt's status line gives it
};

// mutt opens the file read-only on a pseudo-terminal, draws its index once and quits; the index
// lines and the status line carry markers that are found in what it drew.
MuttIndex mutt_index(const fs::path& mbox, const fs::path& home) {
  std::string command =
      "stty rows 200 cols 200; mutt -n -R -F /dev/null -e 'set folder=" + home.string() +
      "' -e 'set sort=mailbox-order' -e 'set status_format=\"KCOUNT=%m=\"' -e 'set index_format=\"KSUBJ=%s=\"'"
      " -e 'push <exit>' -f '" + mbox.string() + "'";
  auto result = testkit::run_process({"script", "-qec", command, "/dev/null"}, "",
                                     {{"HOME", home.string()}, {"TERM", "vt100"}, {"MAIL", std::nullopt}});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  MuttIndex index;
  std::regex marker("KSUBJ=([^=]*)=|KCOUNT=([0-9]*)=");
  for (std::sregex_iterator it(result.out.begin(), result.out.end(), marker), end; it != end; ++it) {
    if ((*it)[1].matched) index.subjects.push_back((*it)[1]);
    if ((*it)[2].matched) index.count = (*it)[2];
  }
  return index;
}

// The quoting of backups written before lines beginning ">From " were quoted too: one ">" before
// each line that begins "From ", nothing before any other.
backup::QuotedBody older_quoting(std::string_view message) {
  backup::QuotedBody out;
  for (std::size_t start = 0, end; start < message.size(); start = end) {
    std::size_t lf = message.find('\n', start);
    end = lf == std::string_view::npos ? message.size() : lf + 1;
    if (message.substr(start).starts_with("From ")) out.quote_offsets.push_back(out.body.size()), out.body += '>';
    out.body += message.substr(start, end - start);
  }
  return out;
}

// Rewrites every MBOX file of the backup folder record by record in the older quoting, each
// record keeping its separator line and end piece, and the manifest's places with them.
void rewrite_in_older_quoting(const fs::path& root, const backup::FolderDirs& dirs) {
  std::map<std::string, std::string> server;  // by checksum
  for (const auto& [folder, raws] : verifytest::odd_messages())
    for (const std::string& raw : raws) server[sha256_hex(raw)] = raw;
  backup::ExportManifest manifest = backup::read_export_manifest(root);
  for (backup::FolderManifest& f : manifest.folders) {
    fs::path mbox = backup::mbox_path_for_folder(dirs, root, f.name);
    std::string now = *read_file(mbox), older;
    for (backup::ManifestEntry& e : f.entries) {
      std::string record = now.substr(e.mbox.offset(), e.mbox.length());
      std::size_t body = record.find('\n') + 1;
      backup::QuotedBody quoted = older_quoting(server.at(e.sha256.hex()));
      std::string rebuilt = record.substr(0, body) + quoted.body + record.substr(body + e.size_bytes + e.mbox.quotes().size());
      e.mbox = backup::MboxPlace{older.size(), rebuilt.size(), quoted.quote_offsets};
      older += rebuilt;
    }
    ASSERT_FALSE(write_file(mbox, older));
  }
  ASSERT_TRUE(backup::write_export_manifest(root, manifest, {}));
}

std::string subject_of(const std::string& raw) {
  std::smatch m;
  return std::regex_search(raw, m, std::regex("Subject: ([^\r\n]*)")) ? m[1].str() : "";
}

class MboxReaders : public testing::Test {
 protected:
  void SetUp() override {
    verifytest::RecordingLink link;
    BackupCopyCheck check;
    backup::run_local_export_thread(verifytest::backup_job(destination.path(), ExportFormat::Mbox, "en", verifytest::kOddUser),
                                    link, &check);
    ASSERT_TRUE(link.errors.empty()) << link.errors.front();
    ASSERT_TRUE(link.output_dir);
    root = *link.output_dir;
    std::vector<std::string> names;
    for (const auto& [folder, raws] : verifytest::odd_messages()) names.push_back(folder);
    dirs = backup::load_folder_map(root, names, backup::UnreadableMap::Left).dirs;
  }

  Json verify() {
    auto result = verify_export_manifest(root / backup::kManifestFile, root);
    EXPECT_TRUE(result) << result.error();
    return result ? Json::parse(export_check_json(*result)) : Json();
  }

  testkit::TempDir destination, home;
  fs::path root;
  backup::FolderDirs dirs;
};

TEST_F(MboxReaders, PythonAndMuttReadExactlyTheSavedMessages) {
  for (const auto& [folder, raws] : verifytest::odd_messages()) {
    fs::path mbox = backup::mbox_path_for_folder(dirs, root, folder);
    std::vector<std::string> expected, subjects;
    for (const std::string& raw : raws) {
      // Lines that begin "From " carry the quoting ">"; the file's end piece gives a message without
      // a final line end one.
      expected.push_back(backup::quote_mbox_body(raw).body + (raw.ends_with('\n') ? "" : "\n"));
      subjects.push_back(subject_of(raw));
    }
    EXPECT_EQ(python_messages(mbox), expected) << folder;
    MuttIndex index = mutt_index(mbox, home.path());
    EXPECT_EQ(index.count, std::to_string(raws.size())) << folder;
    EXPECT_EQ(index.subjects, subjects) << folder;
  }
  // The separator lines: the message's own date in the asctime form, a one-word sender.
  std::string inbox = *read_file(backup::mbox_path_for_folder(dirs, root, "INBOX"));
  EXPECT_TRUE(inbox.starts_with("From a@example.org Tue Dec 01 10:00:00 2026\n")) << inbox;
  EXPECT_NE(inbox.find("\nFrom Carl_Carter@enron.com Tue Dec 01 11:00:00 2026\n"), std::string::npos) << inbox;
  EXPECT_EQ(verify()["status"], "verified") << verify();
}

TEST_F(MboxReaders, EverySeparatorLineHasTheFormReadersExpectWhateverTheDateHeaderSays) {
  const std::regex form(R"(From \S+ [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4})");
  std::vector<std::string> separators;
  for (const auto& [folder, raws] : verifytest::odd_messages()) {
    std::istringstream lines(*read_file(backup::mbox_path_for_folder(dirs, root, folder)));
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("From ")) separators.push_back(line);  // body lines are quoted
  }
  EXPECT_EQ(separators.size(), 13u);
  for (const std::string& line : separators) EXPECT_TRUE(std::regex_match(line, form)) << line;
  std::string dates = *read_file(backup::mbox_path_for_folder(dirs, root, "Dates"));
  EXPECT_NE(dates.find("\nFrom d@example.org Mon Mar 01 10:00:00 2049\n"), std::string::npos) << dates;
}

TEST_F(MboxReaders, VerifyExportPassesBackupsOfTheOlderQuotingAndOfThePresentOne) {
  // Body lines ">From kept" and ">>From y": one ">" more in the present quoting, none in the older.
  const struct {
    const char* quoting;
    const char* lines;
  } folders[] = {{"present", "\r\n>>From kept\r\n>>>From y\r\n>From here\r\n"},
                 {"older", "\r\n>From kept\r\n>>From y\r\n>From here\r\n"}};
  for (const auto& folder : folders) {
    if (std::string_view(folder.quoting) == "older") rewrite_in_older_quoting(root, dirs);
    std::string work = *read_file(backup::mbox_path_for_folder(dirs, root, "Work"));
    EXPECT_NE(work.find(folder.lines), std::string::npos) << folder.quoting << ": " << work;
    Json result = verify();
    EXPECT_EQ(result["status"], "verified") << folder.quoting << ": " << result;
    EXPECT_EQ(result["verified"], 13) << folder.quoting << ": " << result;
    EXPECT_EQ(result["issues"], Json::array()) << folder.quoting << ": " << result;
  }
  // The older file is checked, not passed unread: a changed byte of its quoted line fails.
  fs::path work = backup::mbox_path_for_folder(dirs, root, "Work");
  std::string bytes = *read_file(work);
  bytes[bytes.find(">>From y") + 2] ^= 0x20;
  ASSERT_FALSE(write_file(work, bytes));
  EXPECT_EQ(verify()["failed"], 1) << verify();
}

TEST_F(MboxReaders, AChangedByteInAnMboxFileFailsVerifyExport) {
  Json good = verify();
  EXPECT_EQ(good["verified"], 13) << good;
  EXPECT_EQ(good["issues"], Json::array()) << good;
  // A byte of a body, and the first letter of a separator line.
  struct Change {
    const char* folder;
    const char* find;
    std::size_t skip;  // bytes after the found text's start
    int uid;
  } changes[] = {{"INBOX", "body\r\n", 0, 2}, {"Dates", "\nFrom d@example.org", 1, 2}};
  for (const Change& c : changes) {
    fs::path mbox = backup::mbox_path_for_folder(dirs, root, c.folder);
    std::string good_bytes = *read_file(mbox), bytes = good_bytes;
    std::size_t at = bytes.find(c.find);
    ASSERT_NE(at, std::string::npos);
    bytes[at + c.skip] ^= 0x20;
    ASSERT_FALSE(write_file(mbox, bytes));
    Json bad = verify();
    ASSERT_FALSE(write_file(mbox, good_bytes));
    EXPECT_EQ(bad["status"], "failed") << bad;
    EXPECT_EQ(bad["failed"], 1) << bad;
    EXPECT_EQ(bad["verified"], 12) << bad;
    EXPECT_EQ(bad["problems_by_folder"], (Json{{c.folder, 1}})) << bad;
    ASSERT_EQ(bad["issues"].size(), 1u) << bad;
    std::string issue = std::string(c.folder) + "\\.mbox: UID " + std::to_string(c.uid) + " at byte [0-9]+ \u2014 content differs";
    EXPECT_TRUE(std::regex_match(bad["issues"][0].get<std::string>(), std::regex(issue))) << bad;
  }
}

}  // namespace
}  // namespace korvanta
