// The bundled copy tool from a Dovecot into the servers of every maker of the test kit: its bounds
// at their edges (the window's bytes, a batch's messages and bytes, a command line's length) —
// every batch goes whatever the window holds, a message larger than every byte bound goes alone,
// long UID lists go as ranges split over lines —, a message the destination refuses refused alone,
// and what a destination does not keep said. The small cases lower the bounds through the
// tool's option --testbounds, which the program never passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "common/modified_utf7.hpp"
#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/go_imap_server.hpp"
#include "testkit/imap4d.hpp"
#include "testkit/imap_server.hpp"
#include "testkit/run_process.hpp"
#include "testkit/sequence_set.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::Dovecot;
using testkit::ImapServer;
using testkit::Maker;
using testkit::SeedMessage;

constexpr std::size_t kWindow = 16384, kBatchBytes = 4096, kBatchMessages = 4, kLine = 180;
const std::string kLowered = "window=16384,batchbytes=4096,batchmessages=4,line=180";

// A message of exactly `size` bytes (at least its header's), its body lines of 76 octets.
std::string sized(const std::string& id, std::size_t size) {
  std::string m = "Message-Id: <" + id + "@bounds.test>\r\nFrom: a@bounds.test\r\nSubject: " + id +
                  "\r\nDate: Tue, 05 Mar 2024 10:00:00 +0100\r\n\r\n";
  while (m.size() + 78 <= size) m += std::string(76, 'x') + "\r\n";
  if (m.size() + 2 <= size) m += std::string(size - m.size() - 2, 'y') + "\r\n";
  return m;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

bool has_line(const std::string& out, const std::string& line) {
  auto lines = lines_of(out);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> starting(const std::string& out, const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& line : lines_of(out))
    if (line.starts_with(prefix)) found.push_back(line);
  return found;
}

// The destinations: every maker, and imap4d with its Maildir storage.
struct Destination {
  const char* name;
  std::function<std::unique_ptr<ImapServer>()> start;
  bool parent_holds_mail = true;  // a folder may hold mail and folders (not in imap4d's mbox storage)
};

const std::vector<Destination>& destinations() {
  static const std::vector<Destination> all = [] {
    std::vector<Destination> out;
    for (Maker maker : testkit::every_maker()) {
      static std::map<Maker, std::string> names;
      names[maker] = testkit::maker_name(maker);
      out.push_back({names[maker].c_str(), [maker] { return testkit::start_server(maker, {{"dst", "secret-dst"}}); },
                     maker != Maker::Imap4d});
    }
    out.push_back({"imap4d_maildir", [] {
                     return std::make_unique<testkit::Imap4d>(std::vector<testkit::Imap4dUser>{{"dst@localhost", "secret-dst"}},
                                                              testkit::Imap4dStorage::Maildir);
                   }});
    return out;
  }();
  return all;
}

testkit::DovecotOptions source_options() {
  testkit::DovecotOptions o{.users = {{"src", "secret-src", ""}}, .special_folders = {}};
  return o;
}

class Copies : public testing::TestWithParam<Destination> {
 protected:
  void SetUp() override {
    ASSERT_NO_THROW(dst = GetParam().start());
    auto installed = install_bundle(fs::path(testkit::built_bundle_archive()), bundle.path() / "imapsync-bundle");
    ASSERT_TRUE(installed) << installed.error();
    dir = *installed;
  }

  // Seeds a source folder with messages of the sizes, each with its own Message-Id ("<folder>-<i>").
  void seed(const std::string& folder, const std::vector<std::size_t>& sizes, const std::string& flags = "S") {
    std::vector<SeedMessage> messages;
    for (std::size_t i = 0; i < sizes.size(); ++i)
      messages.push_back({sized(folder + "-" + std::to_string(i), sizes[i]), flags, 1700000000 + std::time_t(i)});
    src.add_messages("src", folder, messages);
    seeded[folder] = sizes;
  }

  testkit::ProcessResult run(const std::vector<std::string>& extra, const std::string& bounds = "") const {
    std::vector<std::string> argv = {bundled_perl_path(dir).string(), (dir / "imapsync").string()};
    if (!bounds.empty()) argv.insert(argv.end(), {"--testbounds", bounds});
    argv.insert(argv.end(), {"--host1", "127.0.0.1", "--port1", std::to_string(src.plain_port()), "--user1", "src",
                                     "--host2", "127.0.0.1", "--port2", std::to_string(dst->port()), "--user2",
                                     dst->login("dst"), "--nofoldersizes", "--nofoldersizesatend", "--nolog", "--useuid",
                                     "--tmpdir", (bundle.path() / "imapsync-tmp").string()});
    argv.insert(argv.end(), extra.begin(), extra.end());
    std::map<std::string, std::optional<std::string>> env = {{"IMAPSYNC_PASSWORD1", "secret-src"},
                                                             {"IMAPSYNC_PASSWORD2", "secret-dst"}};
    return testkit::run_process(argv, "", env);
  }

  // Every seeded message is in its folder on the destination once.
  void expect_copied_once() const {
    for (const auto& [folder, sizes] : seeded) {
      SCOPED_TRACE(folder);
      auto ids = dst->message_ids("dst", folder);
      std::sort(ids.begin(), ids.end());
      std::vector<std::string> expected;
      for (std::size_t i = 0; i < sizes.size(); ++i) expected.push_back("<" + folder + "-" + std::to_string(i) + "@bounds.test>");
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(ids, expected);
    }
  }

  // Each source message's RFC822.SIZE by folder and UID.
  std::map<std::string, std::map<std::uint32_t, std::size_t>> sizes_by_uid() const {
    std::map<std::string, std::map<std::uint32_t, std::size_t>> out;
    std::string mailbox, uid, size;
    for (const auto& line : lines_of(src.doveadm({"fetch", "-u", "src", "mailbox uid size.virtual", "ALL"}) + "\f\n")) {
      if (line.starts_with("mailbox: ")) mailbox = line.substr(9);
      if (line.starts_with("uid: ")) uid = line.substr(5);
      if (line.starts_with("size.virtual: ")) size = line.substr(14);
      if (line == "\f" && !uid.empty()) out[mailbox][std::stoul(uid)] = std::stoul(size), uid.clear();
    }
    return out;
  }

  std::size_t seeded_count() const {
    std::size_t n = 0;
    for (const auto& [folder, sizes] : seeded) n += sizes.size();
    return n;
  }

  // Copies twice: the first run copies every message once, the second, which compares every message
  // (the first run's folder readings gone, so that no folder is passed over), none.
  void expect_two_runs(const std::vector<std::string>& extra, const std::string& bounds = "") {
    auto first = run(extra, bounds);
    EXPECT_EQ(first.exit_code, 0) << first.out << first.err;
    EXPECT_TRUE(has_line(first.out, "Messages transferred : " + std::to_string(seeded_count()))) << first.out;
    EXPECT_EQ(first.err.find("Redundant argument"), std::string::npos) << first.err;
    expect_copied_once();
    fs::remove_all(bundle.path() / "imapsync-tmp" / "korvanta-pairstate");
    auto second = run(extra, bounds);
    EXPECT_EQ(second.exit_code, 0) << second.out << second.err;
    EXPECT_TRUE(has_line(second.out, "Messages transferred : 0")) << second.out;
    expect_copied_once();
  }

  Dovecot src{source_options()};
  std::unique_ptr<ImapServer> dst;
  std::map<std::string, std::vector<std::size_t>> seeded;
  testkit::TempDir bundle;
  fs::path dir;
};

class Bounds : public Copies {};

// The bounds as they are: a folder that opens with a batch larger than the window (9 MB, 20 MB,
// 30 MB) is copied whole.
TEST_P(Bounds, AFirstMessageLargerThanTheWindowIsFollowedByTheRest) {
  std::vector<std::size_t> large(301, 600);
  large[0] = 9 << 20;
  seed("Large", large);
  seed("Huge", {20 << 20, 600});
  seed("Largest", {30 << 20, 600, 600, 600});
  expect_two_runs({});
}

// The bounds lowered: a first message at the window less one, at it, one past it and ten times it;
// batches of bytes at the bound less one, at it and one past it with a message ten times it; batches
// of messages at the bound less one, at it, one past it and ten times it; enough small ones to fill
// the window ten times over.
TEST_P(Bounds, EachBoundAtItsEdge) {
  for (std::size_t size : {kWindow - 1, kWindow, kWindow + 1, 10 * kWindow})
    seed("Window" + std::to_string(size), {size, 600, 600});
  seed("Bytes", {kBatchBytes - 700, 699, kBatchBytes - 700, 700, kBatchBytes - 700, 701, 10 * kBatchBytes, 600,
                 kBatchBytes + 1, kBatchBytes - 1, kBatchBytes});
  for (std::size_t n : {kBatchMessages - 1, kBatchMessages, kBatchMessages + 1, 10 * kBatchMessages})
    seed("Messages" + std::to_string(n), std::vector<std::size_t>(n, 500));
  seed("Filled", std::vector<std::size_t>(10 * kWindow / 1024, 1024));
  expect_two_runs({}, kLowered);
  // Each request for bodies asks for one batch: at most its messages, their bytes within the bound
  // unless it asks for one message alone.
  auto sizes = sizes_by_uid();
  std::size_t requests = 0;
  for (const auto& commands : src.commands_by_connection()) {
    std::string folder;
    for (const auto& command : commands) {
      if (command.starts_with("EXAMINE ")) folder = command.substr(9, command.size() - 10);
      if (command.find("(BODY.PEEK[])") == std::string::npos) continue;
      SCOPED_TRACE(folder + ": " + command);
      auto uids = testkit::sequence_set_members(command.substr(10, command.find(' ', 10) - 10));
      std::size_t bytes = 0;
      for (auto uid : uids) bytes += sizes[folder].at(uid);
      EXPECT_LE(uids.size(), kBatchMessages);
      if (uids.size() > 1) {
        EXPECT_LE(bytes, kBatchBytes);
      }
      ++requests;
    }
  }
  EXPECT_GE(requests, seeded_count() / kBatchMessages);
}

// UID lists longer than a command line (a search that finds every other message) go as ranges,
// split over lines of at most the bound: lists whose one line would be the bound less one, at it,
// one past it and ten times it.
TEST_P(Bounds, LongUidListsAreSplitOverLines) {
  for (std::size_t n : {kLine / 3 - 1, kLine / 3, kLine / 3 + 1, 10 * kLine / 3}) {
    std::vector<SeedMessage> messages;
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < 2 * n; ++i) {
      std::string folder = "Every" + std::to_string(n);
      std::string id = folder + "-" + std::to_string(i / 2);
      messages.push_back({sized(i % 2 ? "unread-" + id : id, 500), i % 2 ? "" : "S", 1700000000});
      if (i % 2 == 0) kept.push_back(500);
    }
    src.add_messages("src", "Every" + std::to_string(n), messages);
    seeded["Every" + std::to_string(n)] = kept;
  }
  expect_two_runs({"--search", "SEEN"}, kLowered);
  // The rawlog holds commands without their tags ("k123 "; fewer than 10,000 in these runs).
  std::size_t longest = 0;
  for (const auto& command : src.commands_received()) longest = std::max(longest, command.size() + 8);
  EXPECT_LE(longest, kLine);
}

// A destination folder of 5,000 messages, listed as a whole to find duplicates elsewhere: its UIDs
// go as one range (Courier ends the session on a line of 24 KB).
TEST_P(Bounds, TwoRunsIntoAFolderOfFiveThousand) {
  seed("Many", std::vector<std::size_t>(5000, 300));
  expect_two_runs({"--skipcrossduplicates"});
}

// The folders counted before the copy, their EXAMINE and UID SEARCH sent kFolders at a time:
// runs over the bound less one, at it, one past it and ten times it, each copying the folders the
// runs before did not; every message's line counts all the messages of the run's folders, and the
// source never has more EXAMINEs unanswered than the bound.
TEST_P(Bounds, FoldersCountedInFlightAtTheirEdge) {
  constexpr std::size_t kFolders = 3;
  std::vector<std::string> args = {"--search", "ALL"};
  std::size_t copied = 0;
  for (std::size_t n : {kFolders - 1, kFolders, kFolders + 1, 10 * kFolders}) {
    SCOPED_TRACE(n);
    for (; copied < n; ++copied) {
      std::string folder = "Counted" + std::to_string(copied);
      seed(folder, {500});
      args.insert(args.end(), {"--folder", folder});
    }
    auto result = run(args, kLowered + ",folders=" + std::to_string(kFolders));
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    auto copies = starting(result.out, "msg ");
    EXPECT_FALSE(copies.empty()) << result.out;
    for (const auto& line : copies) EXPECT_TRUE(line.ends_with("/" + std::to_string(n) + " msgs left")) << line;
  }
  expect_copied_once();
  EXPECT_LE(src.most_in_flight("EXAMINE"), kFolders);
}

// A Dovecot of the test kit with options of its own, as a server of the table.
class DovecotWith : public ImapServer {
 public:
  explicit DovecotWith(testkit::DovecotOptions options) : server_(options) {}
  Maker maker() const override { return Maker::Dovecot; }
  std::uint16_t port() const override { return server_.plain_port(); }
  std::string password(const std::string&) const override { return "secret-dst"; }

 private:
  Dovecot server_;
};

testkit::DovecotOptions limited(bool literal_plus) {
  testkit::DovecotOptions o{.users = {{"dst", "secret-dst", ""}}, .special_folders = {}};
  o.max_mail_size = "20K";
  if (!literal_plus) o.imap_capability = "IMAP4rev1 SASL-IR LOGIN-REFERRALS ID ENABLE IDLE NAMESPACE UIDPLUS";
  return o;
}

// Destinations that refuse a message larger than 20 KB: Dovecot taking many messages in one APPEND
// (MULTIAPPEND and LITERAL+), Dovecot taking one at a time after each go-ahead, and go-imap.
const std::vector<Destination>& limited_destinations() {
  static const std::vector<Destination> all = {
      {"dovecot_multiappend", [] { return std::make_unique<DovecotWith>(limited(true)); }},
      {"dovecot_synchronizing", [] { return std::make_unique<DovecotWith>(limited(false)); }},
      {"goimap", [] { return std::make_unique<testkit::GoImapServer>(std::vector<testkit::ServerUser>{{"dst", "secret-dst"}},
                                                                     testkit::GoImapOptions{.max_message_size = 20 << 10}); }},
  };
  return all;
}

class SizeLimits : public Copies {};

// One 40 KB message with a keyword among 29 others, two of them with the keyword: the 29 are copied
// (keywords and all), the one is named with the server's words, and no message is said to have
// been copied without its keywords; a second run copies nothing and names the one again.
TEST_P(SizeLimits, AMessageOverTheLimitIsRefusedAlone) {
  std::vector<std::size_t> sizes(30, 1000);
  sizes[9] = 40 << 10;
  seed("INBOX", sizes);
  for (const char* uid : {"3", "10", "20"})
    src.doveadm({"flags", "add", "-u", "src", "$Label1", "mailbox", "INBOX", "uid", uid});
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (i != 9) expected.push_back("<INBOX-" + std::to_string(i) + "@bounds.test>");
  std::sort(expected.begin(), expected.end());
  for (int run_number = 1; run_number <= 2; ++run_number) {
    SCOPED_TRACE("run " + std::to_string(run_number));
    auto result = run({});
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_TRUE(has_line(result.out, run_number == 1 ? "Messages transferred : 29" : "Messages transferred : 0")) << result.out;
    auto refused = starting(result.out, "ERR: ");
    ASSERT_EQ(refused.size(), 1u) << result.out;
    EXPECT_TRUE(refused[0].starts_with("ERR: APPEND [INBOX]: msg INBOX/10 {40960}: NO ")) << refused[0];
    EXPECT_TRUE(starting(result.out, "Host2: flags left out").empty()) << result.out;
    auto ids = dst->message_ids("dst", "INBOX");
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, expected);
  }
  auto flags = dst->message_flags("dst", "INBOX");
  EXPECT_EQ(std::count_if(flags.begin(), flags.end(), [](std::string f) {
              std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return std::tolower(c); });
              return f.find("$label1") != std::string::npos;
            }),
            2)
      << testing::PrintToString(flags);
}

class LargeFolders : public Copies {};

// The makers that take 20,000 APPENDs in a minute or less. Courier and imap4d do more work for each
// APPEND the more a folder holds: 20,000 took them 10 to 15 minutes.
const std::vector<Destination>& large_folder_destinations() {
  static const std::vector<Destination> all = [] {
    std::vector<Destination> out;
    for (const Destination& d : destinations())
      if (std::string_view(d.name) == "dovecot" || std::string_view(d.name) == "cyrus" || std::string_view(d.name) == "goimap")
        out.push_back(d);
    return out;
  }();
  return all;
}

// The 5,000 case with 20,000 messages: four times the listing and its answers.
TEST_P(LargeFolders, TwoRunsIntoAFolderOfTwentyThousand) {
  seed("Most", std::vector<std::size_t>(20000, 300));
  expect_two_runs({"--skipcrossduplicates"});
}

class Destinations : public Copies {};

// The flags of the Maildir letters ("SF": "\\Flagged \\Seen"), sorted.
std::string flags_of_letters(const std::string& letters) {
  std::vector<std::string> flags;
  for (char c : letters) flags.push_back(c == 'S' ? "\\Seen" : c == 'F' ? "\\Flagged" : "\\Answered");
  std::sort(flags.begin(), flags.end());
  std::string out;
  for (const auto& f : flags) out += (out.empty() ? "" : " ") + f;
  return out;
}

// A parent folder copied after its child ("Archiv" after "Archiv/Über"; imap4d's Maildir storage
// makes it \NoSelect with the child, yet selects it) is copied into, where the server's folders can
// hold both mail and folders (else the refusal is named); each folder whose copies' flags, or whose
// copies' arrival dates, differ from the source's is warned of with the number that do, by its
// decoded name (imap4d's Maildir storage keeps neither from APPEND).
TEST_P(Destinations, AParentAfterItsChildAndWhatTheCopiesKept) {
  const std::map<std::string, std::vector<std::string>> folders = {{"Archiv/\xc3\x9c" "ber", {"S", ""}}, {"Archiv", {"SF", "R", ""}}};
  const std::string kArrived = "14-Nov-2023 22:13:20 +0000";  // 1700000000
  std::map<std::string, std::string> flags_by_id;
  for (const auto& [folder, letters] : folders) {
    std::vector<SeedMessage> messages;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      std::string id = (folder == "Archiv" ? "parent-" : "child-") + std::to_string(i);
      messages.push_back({sized(id, 600), letters[i], 1700000000});
      flags_by_id["<" + id + "@bounds.test>"] = flags_of_letters(letters[i]);
    }
    src.add_messages("src", folder, messages);
  }
  const std::vector<std::string> args = {"--folder", "Archiv/&ANw-ber", "--folder", "Archiv"};
  auto first = run(args);
  auto warned = starting(first.out, "WARN: ");
  if (!GetParam().parent_holds_mail) {
    EXPECT_EQ(first.exit_code, 1) << first.out << first.err;
    EXPECT_EQ(starting(first.out, "ERR: "), std::vector<std::string>{"ERR: CREATE [Archiv]: NO CREATE already exists"}) << first.out;
    return;
  }
  EXPECT_EQ(first.exit_code, 0) << first.out << first.err;
  EXPECT_TRUE(has_line(first.out, "Messages transferred : 5")) << first.out;
  std::vector<std::string> expected;
  std::size_t differing = 0, dated_otherwise = 0;
  for (const auto& [folder, letters] : folders) {
    auto ids = dst->message_ids("dst", folder);
    auto flags = dst->message_flags("dst", folder);
    auto dates = dst->message_dates("dst", folder);
    ASSERT_EQ(ids.size(), letters.size()) << folder;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) differ += flags[i] != flags_by_id.at(ids[i]);
    std::size_t other_dates = std::count_if(dates.begin(), dates.end(), [&](const std::string& d) { return d != kArrived; });
    std::string shown = "WARN: folder [" + decode_modified_utf7(dst->imap_name(folder)) + "]: the ";
    std::string of = " of " + std::to_string(letters.size()) + " messages copied differ on host2 from those on host1";
    if (differ) expected.push_back(shown + "flags of " + std::to_string(differ) + of);
    if (other_dates) expected.push_back(shown + "arrival dates (INTERNALDATE) of " + std::to_string(other_dates) + of);
    differing += differ;
    dated_otherwise += other_dates;
  }
  std::sort(expected.begin(), expected.end());
  std::sort(warned.begin(), warned.end());
  EXPECT_EQ(warned, expected) << first.out;
  EXPECT_EQ(differing > 0, !dst->keeps_flags());
  EXPECT_EQ(dated_otherwise > 0, std::string_view(GetParam().name) == "imap4d_maildir") << first.out;
  auto second = run(args);
  EXPECT_EQ(second.exit_code, 0) << second.out << second.err;
  EXPECT_TRUE(has_line(second.out, "Messages transferred : 0")) << second.out;
}

INSTANTIATE_TEST_SUITE_P(Makers, Bounds, testing::ValuesIn(destinations()),
                         [](const testing::TestParamInfo<Destination>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Makers, LargeFolders, testing::ValuesIn(large_folder_destinations()),
                         [](const testing::TestParamInfo<Destination>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Makers, Destinations, testing::ValuesIn(destinations()),
                         [](const testing::TestParamInfo<Destination>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Limits, SizeLimits, testing::ValuesIn(limited_destinations()),
                         [](const testing::TestParamInfo<Destination>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvanta
