// The bundled imapsync against two Dovecot servers: what it copies, what it prints, and that the
// source only ever sees read-only commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"
#include "migration/log_parser.hpp"
#include "progress_record.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/mailbox_digest.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/fake_mailbox.hpp"
#include "testkit/go_imap_server.hpp"
#include "testkit/imap4d.hpp"
#include "testkit/run_process.hpp"
#include "testkit/sequence_set.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::Dovecot;
using testkit::SeedMessage;

std::string message(const std::string& subject, const std::string& id) {
  std::string header = id.empty() ? "" : "Message-Id: " + id + "\r\n";
  return header + "From: a@example.org\r\nSubject: " + subject + "\r\n\r\nBody of " + subject + "\r\n";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

size_t count_starting(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.starts_with(prefix); });
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class StandIn : public testing::Test {
 protected:
  static testkit::DovecotOptions options(const std::string& user) {
    testkit::DovecotOptions o;
    o.users = {{user, "secret-" + user, "token-" + user + "-bearer"}};
    o.special_folders = {{"Sent", "\\Sent"}};
    return o;
  }
  void SetUp() override {
    std::time_t day = 1700000000;
    src.add_messages("src", "INBOX",
                     {SeedMessage{message("one", "<1@x>"), "S", day}, SeedMessage{message("two", "<2@x>"), "", day + 60},
                      SeedMessage{message("three", ""), "", day + 120},
                      SeedMessage{message("four", "<4@x>"), "F", day + 180},
                      SeedMessage{message("five", "<5@x>"), "R", day + 240}});
    src.add_messages("src", "Sent", {SeedMessage{message("six", "<6@x>"), "S", day}, SeedMessage{message("seven", "<7@x>"), "S", day}});
    src.add_messages("src", "\xc3\x9c" "ber", {SeedMessage{message("eight", "<8@x>"), "S", day + 5}});
    auto installed = install_bundle(fs::path(testkit::built_bundle_archive()), bundle.path() / "imapsync-bundle");
    ASSERT_TRUE(installed) << installed.error();
    dir = *installed;
  }

  std::vector<std::string> side(const Dovecot& server, const std::string& n, const std::string& user) const {
    return {"--host" + n, "localhost", "--port" + n, std::to_string(server.tls_port()), "--user" + n, user, "--ssl" + n,
            "--sslargs" + n, "SSL_verify_mode=1", "--sslargs" + n, "SSL_verifycn_name=localhost",
            "--sslargs" + n, "SSL_hostname=localhost", "--sslargs" + n, "SSL_ca_file=" + server.ca_file().string()};
  }

  std::vector<std::string> arguments(const std::vector<std::string>& identity) const {
    auto args = side(src, "1", "src");
    auto two = side(*dst, "2", "dst");
    args.insert(args.end(), two.begin(), two.end());
    args.insert(args.end(), {"--nofoldersizes", "--nofoldersizesatend"});
    args.insert(args.end(), identity.begin(), identity.end());
    args.insert(args.end(), {"--timeout1", "120", "--timeout2", "120", "--nolog", "--tmpdir", (bundle.path() / "imapsync-tmp").string()});
    return args;
  }

  testkit::ProcessResult run(const std::vector<std::string>& args, const std::string& password1 = "secret-src") const {
    std::vector<std::string> argv = {bundled_perl_path(dir).string(), (dir / "imapsync").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return testkit::run_process(argv, "", {{"IMAPSYNC_PASSWORD1", password1}, {"IMAPSYNC_PASSWORD2", "secret-dst"}});
  }

  // Each message of the user's folders as "folder flags received-date", sorted; \Recent is left out,
  // as it belongs to the session, not the message.
  std::multiset<std::string> messages_of(const Dovecot& server, const std::string& user) const {
    auto out = server.doveadm({"fetch", "-u", user, "mailbox flags date.received", "ALL"});
    std::multiset<std::string> records;
    std::string record;
    for (const auto& line : lines_of(out)) {
      if (line == "\f" || line.empty()) {
        if (!record.empty()) records.insert(record);
        record.clear();
      } else {
        std::string kept = line;
        if (auto recent = kept.find("\\Recent"); recent != std::string::npos) kept.erase(recent, 7);
        while (kept.ends_with(' ')) kept.pop_back();
        record += kept + ";";
      }
    }
    if (!record.empty()) records.insert(record);
    return records;
  }

  Dovecot src{options("src")};
  std::unique_ptr<Dovecot> dst = std::make_unique<Dovecot>(options("dst"));
  testkit::TempDir bundle;
  fs::path dir;
};

const std::vector<std::vector<std::string>> kIdentityModes = {
    {"--useheader", "Message-Id", "--skipsize", "--addheader", "--syncduplicates"},
    {"--useuid"},
};

TEST_F(StandIn, CopiesEverythingOnceInEachIdentityMode) {
  auto before = messages_of(src, "src");
  auto status_before = src.doveadm({"mailbox", "status", "-u", "src", "messages uidnext uidvalidity unseen", "*"});
  for (const auto& mode : kIdentityModes) {
    SCOPED_TRACE(mode[0]);
    dst = std::make_unique<Dovecot>(options("dst"));
    auto first = run(arguments(mode));
    auto lines = lines_of(first.out);
    ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
    EXPECT_EQ(count_starting(lines, "Folder "), 3u) << first.out;
    EXPECT_NE(first.out.find("/3 [&ANw-ber] -> [&ANw-ber]\n"), std::string::npos) << first.out;
    EXPECT_EQ(count_starting(lines, "msg "), 8u) << first.out;
    EXPECT_EQ(lines.back(), "Exiting with return value 0");
    EXPECT_TRUE(has_line(lines, "Messages transferred : 8")) << first.out;
    EXPECT_EQ(messages_of(*dst, "dst"), before);

    auto second = run(arguments(mode));
    auto again = lines_of(second.out);
    EXPECT_EQ(second.exit_code, 0) << second.out;
    EXPECT_TRUE(has_line(again, "Messages transferred : 0")) << second.out;
    EXPECT_TRUE(has_line(again, "all 8 identified messages in host1 are on host2")) << second.out;
    EXPECT_EQ(second.out.find("secret-"), std::string::npos);
    EXPECT_EQ(first.err.find("secret-"), std::string::npos);
  }
  fs::path tmp = bundle.path() / "imapsync-tmp";
  EXPECT_EQ(fs::status(tmp).permissions(), fs::perms::owner_all);
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "korvanta-uidcache"), fs::directory_iterator()), 3);
  EXPECT_EQ(messages_of(src, "src"), before);
  EXPECT_EQ(src.doveadm({"mailbox", "status", "-u", "src", "messages uidnext uidvalidity unseen", "*"}), status_before);
  EXPECT_EQ(testkit::mailbox_changing_commands(src.commands_received()), std::vector<std::string>{});
}


// The UID FETCH commands the server received. Counted, not sliced by place: the logs of sessions
// begun in one second are not listed in the order they began.
std::size_t fetches(const std::vector<std::string>& commands) {
  return std::count_if(commands.begin(), commands.end(),
                       [](const std::string& c) { return c.starts_with("UID FETCH") || c.starts_with("uid fetch"); });
}

// A run with nothing to copy reads no message on either side, yet names every folder; a folder that
// changed since the last run (a delivery, an expunge, a new UIDVALIDITY) is read again, and only it.
TEST_F(StandIn, UnchangedFoldersAreNotReadAgain) {
  for (const auto& mode : kIdentityModes) {
    SCOPED_TRACE(mode[0]);
    dst = std::make_unique<Dovecot>(options("dst"));
    auto first = run(arguments(mode));
    ASSERT_EQ(first.exit_code, 0) << first.out;
    std::size_t seen1 = fetches(src.commands_received()), seen2 = fetches(dst->commands_received());
    auto again = run(arguments(mode));
    auto lines = lines_of(again.out);
    EXPECT_EQ(again.exit_code, 0) << again.out;
    EXPECT_EQ(count_starting(lines, "Folder "), 3u) << again.out;
    EXPECT_TRUE(has_line(lines, "all 8 identified messages in host1 are on host2")) << again.out;
    EXPECT_EQ(fetches(src.commands_received()), seen1) << again.out;
    EXPECT_EQ(fetches(dst->commands_received()), seen2) << again.out;
  }
  struct Change {
    const char* name;
    std::function<void()> make;
    std::string read_again;
    const char* transferred;
  } changes[] = {
      {"a delivery", [&] { src.add_messages("src", "INBOX", {SeedMessage{message("new", "<new@x>"), "", 1700000900}}); },
       "INBOX", "Messages transferred : 1"},
      {"an expunge", [&] { src.doveadm({"expunge", "-u", "src", "mailbox", "Sent", "uid", "1"}); }, "Sent",
       "Messages transferred : 0"},
      {"a new UIDVALIDITY",
       [&] {
         src.doveadm({"mailbox", "delete", "-u", "src", "\xc3\x9c" "ber"});
         src.add_messages("src", "\xc3\x9c" "ber", {SeedMessage{message("eight", "<8@x>"), "S", 1700000005}});
       },
       "&ANw-ber", "Messages transferred : 0"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.make();
    auto result = run(arguments(kIdentityModes[1]));
    auto lines = lines_of(result.out);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_TRUE(has_line(lines, change.transferred)) << result.out;
    EXPECT_EQ(count_starting(lines, "Host2: folder ["), 1u) << result.out;
    EXPECT_EQ(count_starting(lines, "Host2: folder [" + change.read_again + "] has "), 1u) << result.out;
    std::size_t seen = fetches(src.commands_received());
    EXPECT_TRUE(has_line(lines_of(run(arguments(kIdentityModes[1])).out), "Messages transferred : 0"));
    EXPECT_EQ(fetches(src.commands_received()), seen);
  }
}

// A server that gives every folder the same UIDVALIDITY: two folders of the same numbers, swapped
// by three RENAMEs after a copy, prove nothing by their numbers; both are read again, and each copy
// gets the other's messages.
TEST_F(StandIn, FoldersSwappedOnAServerRepeatingItsUidValidityAreReadAgain) {
  testkit::FakeMailbox source, destination;
  for (const char* folder : {"A", "B"}) {
    std::vector<std::string> bodies;
    for (int i = 1; i <= 3; ++i) bodies.push_back(message(std::string(folder) + std::to_string(i), "<" + std::string(folder) + std::to_string(i) + "@x>"));
    source.add_folder(folder, bodies);
  }
  std::vector<std::string> args = {"--host1", "127.0.0.1", "--port1", std::to_string(source.port()), "--user1", "src",
                                   "--host2", "127.0.0.1", "--port2", std::to_string(destination.port()), "--user2", "dst"};
  auto rest = arguments({"--useuid"});
  args.insert(args.end(), rest.begin() + 30, rest.end());  // the options after both sides
  auto first = run(args);
  EXPECT_TRUE(has_line(lines_of(first.out), "Messages transferred : 6")) << first.out;
  source.rename_folder("A", "swap");
  source.rename_folder("B", "A");
  source.rename_folder("swap", "B");
  auto second = run(args);
  EXPECT_EQ(second.exit_code, 0) << second.out;
  EXPECT_TRUE(has_line(lines_of(second.out), "Messages transferred : 6")) << second.out;
  EXPECT_EQ(destination.messages("A").size(), 6u);
  EXPECT_EQ(destination.messages("B").size(), 6u);
}

// The number of messages in each folder of the user that holds any, as "folder=n".
std::set<std::string> folder_counts(const Dovecot& server, const std::string& user) {
  std::set<std::string> counts;
  for (const auto& line : lines_of(server.doveadm({"mailbox", "status", "-u", user, "messages", "*"}))) {
    auto at = line.rfind(" messages=");
    if (at != std::string::npos && line.substr(at + 10) != "0") counts.insert(line.substr(0, at) + "=" + line.substr(at + 10));
  }
  return counts;
}

struct OptionCase {
  const char* name;
  std::vector<std::string> extra;
  std::vector<std::string> lines;    // lines the output must hold
  std::set<std::string> dst_counts;  // the destination's folders afterwards
  std::vector<testkit::SpecialFolder> dst_special = {{"Sent", "\\Sent"}};
};

const std::vector<std::string> kHeaderMode = kIdentityModes[0];

TEST_F(StandIn, MappingExclusionDuplicateDryAndSearchOptions) {
  const OptionCase cases[] = {
      {"--dry writes nothing", {"--dry"}, {"Messages transferred : 0", "Messages found in host1 not in host2 : 8"}, {}},
      {"--folder keeps the given folders and warns of a missing one",
       {"--folder", "Sent", "--folder", "Nowhere"},
       {"WARN: folder [Nowhere] not found on host1", "Folder 1/1 [Sent] -> [Sent]", "Messages transferred : 2"},
       {"Sent=2"}},
      {"--exclude matches raw names", {"--exclude", "^(Sent|&ANw-ber)$"}, {"Messages transferred : 5"}, {"INBOX=5"}},
      {"--f1f2 maps one folder with side 2's delimiter",
       {"--f1f2", "Sent=Old/Sent", "--folder", "Sent"},
       {"Folder 1/1 [Sent] -> [Old/Sent]"},
       {"Old/Sent=2"}},
      {"--subfolder2 puts everything below the prefix",
       {"--subfolder2", "Import"},
       {"Folder 3/3 [INBOX] -> [Import/INBOX]"},
       {"Import/INBOX=5", "Import/Sent=2", "Import/\xc3\x9c" "ber=1"}},
      {"--automap finds side 2's folder of the same use",
       {"--automap", "--folder", "Sent"},
       {"Folder 1/1 [Sent] -> [Gesendet]"},
       {"Gesendet=2"},
       {{"Gesendet", "\\Sent"}}},
      {"--search picks what side 1 finds", {"--search", "FLAGGED"}, {"Messages transferred : 1"}, {"INBOX=1"}},
      {"--justfolders makes the folders only", {"--justfolders"}, {"Messages transferred : 0"}, {}},
      {"--justfoldersizes prints the sizes only",
       {"--justfoldersizes"},
       {"Host1 Nb messages: 8", "Messages transferred : 0"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::DovecotOptions o = options("dst");
    o.special_folders = c.dst_special;
    dst = std::make_unique<Dovecot>(o);
    auto args = arguments(kHeaderMode);
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto result = run(args);
    auto lines = lines_of(result.out);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    for (const auto& line : c.lines) EXPECT_TRUE(has_line(lines, line)) << line << "\n" << result.out;
    EXPECT_EQ(folder_counts(*dst, "dst"), c.dst_counts) << result.out;
  }
}

// Without LITERAL+ each APPEND waits for the server's go-ahead before its message; the copy is the same.
TEST_F(StandIn, CopiesToAServerWithoutNonSynchronizingLiterals) {
  testkit::DovecotOptions o = options("dst");
  o.imap_capability = "IMAP4rev1 SASL-IR LOGIN-REFERRALS ID ENABLE IDLE SORT SPECIAL-USE NAMESPACE UIDPLUS";
  for (const auto& mode : kIdentityModes) {
    SCOPED_TRACE(mode[0]);
    dst = std::make_unique<Dovecot>(o);
    auto result = run(arguments(mode));
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(count_starting(lines_of(result.out), "msg "), 8u) << result.out;
    EXPECT_EQ(messages_of(*dst, "dst"), messages_of(src, "src"));
    EXPECT_NE(dst->doveadm({"fetch", "-u", "dst", "text", "ALL"}).find("Body of three"), std::string::npos);
  }
}

TEST_F(StandIn, CrossDuplicatesAreSkippedAndCounted) {
  dst->add_messages("dst", "Old", {SeedMessage{message("six", "<6@x>"), "S", 1700000000}});
  auto args = arguments(kHeaderMode);
  args.push_back("--skipcrossduplicates");
  auto result = run(args);
  auto lines = lines_of(result.out);
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(has_line(lines, "Messages found crossduplicate on host2 : 1")) << result.out;
  EXPECT_TRUE(has_line(lines, "Messages transferred : 7")) << result.out;
}

TEST_F(StandIn, UsageErrorsEndBeforeConnecting) {
  for (const auto& bad : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--delete1", "x"}, {"--host1=x"}, {"--reverse"}, {"--folder", "--expunge1"},
           {"--sslargs1", "SSL_cipher_list=x"}, {"--folder"}}) {
    SCOPED_TRACE(bad[0]);
    auto args = arguments(kHeaderMode);
    args.insert(args.end(), bad.begin(), bad.end());
    auto result = run(args);
    auto lines = lines_of(result.out);
    EXPECT_EQ(result.exit_code, 2) << result.out << result.err;
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_TRUE(lines[0].starts_with("ERR: ")) << result.out;
    EXPECT_EQ(lines[1], "Exiting with return value 2");
  }
  EXPECT_EQ(src.commands_received(), std::vector<std::string>{});
}

// A search goes on one command line ("UID SEARCH {search}", its tag and CRLF within 8,192
// octets): one that cannot is refused before connecting; at the room less one and at it the copy
// runs (finding nothing).
TEST_F(StandIn, ASearchLongerThanACommandLineIsRefused) {
  constexpr std::size_t kRoom = 8192 - 16 - std::string_view("UID SEARCH \r\n").size();
  for (std::size_t length : {kRoom - 1, kRoom, kRoom + 1, 10 * kRoom}) {
    SCOPED_TRACE(length);
    std::string search = "SUBJECT \"" + std::string(length - 10, 'x') + "\"";
    auto args = arguments(kHeaderMode);
    args.insert(args.end(), {"--search", search});
    auto result = run(args);
    auto lines = lines_of(result.out);
    if (length <= kRoom) {
      EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
      EXPECT_NE(std::find(lines.begin(), lines.end(), "Messages transferred : 0"), lines.end()) << result.out;
      continue;
    }
    EXPECT_EQ(result.exit_code, 2) << result.out << result.err;
    EXPECT_EQ(lines, (std::vector<std::string>{"ERR: --search is longer than a command line can be (8163 octets at most)",
                                               "Exiting with return value 2"}));
  }
}

TEST_F(StandIn, SignInAndCertificateFailures) {
  auto wrong = run(arguments(kHeaderMode), "wrong-password-123");
  EXPECT_EQ(wrong.exit_code, 16) << wrong.out;
  EXPECT_EQ(count_starting(lines_of(wrong.out), "ERR"), 1u) << wrong.out;
  EXPECT_EQ((wrong.out + wrong.err).find("wrong-password-123"), std::string::npos);

  auto args = arguments(kHeaderMode);
  std::replace(args.begin(), args.end(), std::string("SSL_verifycn_name=localhost"), std::string("SSL_verifycn_name=other.example"));
  std::replace(args.begin(), args.end(), std::string("SSL_hostname=localhost"), std::string("SSL_hostname=other.example"));
  auto mismatch = run(args);
  EXPECT_EQ(mismatch.exit_code, 16) << mismatch.out;
  EXPECT_EQ(folder_counts(*dst, "dst"), std::set<std::string>{});
}

TEST_F(StandIn, MessageRateLimitSlowsTheCopy) {
  auto args = arguments(kHeaderMode);
  args.insert(args.end(), {"--maxmessagespersecond", "4", "--maxbytespersecond", "0"});
  auto started = std::chrono::steady_clock::now();
  auto result = run(args);
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(has_line(lines_of(result.out), "Messages transferred : 8")) << result.out;
  EXPECT_GE(took, std::chrono::milliseconds(1900));  // 8 messages at 4 a second
}

// A source that goes away in the middle of the copy: the tool says the connection was lost and ends with its
// own status for it, which the runner reads as a lost server, not as an internal failure.
TEST_F(StandIn, ASourceThatGoesAwayMidCopyEndsWithTheLostServersStatus) {
  auto args = arguments(kHeaderMode);
  args.insert(args.end(), {"--maxmessagespersecond", "4", "--maxbytespersecond", "0"});
  auto running = std::async(std::launch::async, [&] { return run(args); });
  while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready && messages_of(*dst, "dst").empty()) {
  }
  ASSERT_NE(running.wait_for(std::chrono::seconds(0)), std::future_status::ready) << running.get().out;
  src.pause();
  auto result = running.get();
  EXPECT_EQ(result.exit_code, 17) << result.out;
  auto lines = lines_of(result.out);
  EXPECT_EQ(count_starting(lines, "Connection lost: "), 1u) << result.out;
  EXPECT_EQ(count_starting(lines, "ERR: internal"), 0u) << result.out;
}

TEST_F(StandIn, CopiesOverStartTls) {
  auto args = arguments(kHeaderMode);
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--ssl1") args[i] = "--tls1";
    if (args[i] == "--port1") args[i + 1] = std::to_string(src.plain_port());
  }
  auto result = run(args);
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(has_line(lines_of(result.out), "Messages transferred : 8")) << result.out;
  EXPECT_EQ(testkit::mailbox_changing_commands(src.commands_received()), std::vector<std::string>{});
}

TEST_F(StandIn, CopiesWithAnAccessTokenFile) {
  fs::path token = bundle.path() / "token";
  std::ofstream(token) << "token-src-bearer\r\n";
  auto args = arguments(kHeaderMode);
  args.insert(args.begin() + 6, {"--oauthaccesstoken1", token.string(), "--authmech1", "XOAUTH2"});
  auto result = run(args, "");
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(has_line(lines_of(result.out), "Messages transferred : 8")) << result.out;
  EXPECT_EQ((result.out + result.err).find("token-src-bearer"), std::string::npos);

  std::ofstream(token) << "token-wrong\n";
  auto refused = run(args, "");
  EXPECT_EQ(refused.exit_code, 16) << refused.out;
  EXPECT_EQ((refused.out + refused.err).find("token-wrong"), std::string::npos);
}

// The progress the output gives, as the runner reads it.
testing_progress::ProgressRecord progress_of(const std::string& out) {
  testing_progress::ProgressRecord record;
  std::vector<FolderPair> pairs;
  for (const auto& line : lines_of(out)) {
    auto view = record.view();
    handle_imapsync_line(view, line, pairs, 0, 0, redact_log_line);
  }
  return record;
}

// A dry run after Sent was copied: every message is checked, and only those not yet in the
// destination would be copied.
TEST_F(StandIn, ADryRunCountsTheMessagesItWouldCopy) {
  auto sent = arguments(kHeaderMode);
  sent.insert(sent.end(), {"--folder", "Sent"});
  ASSERT_EQ(run(sent).exit_code, 0);
  auto dry = arguments(kHeaderMode);
  dry.push_back("--dry");
  auto result = run(dry);
  ASSERT_EQ(result.exit_code, 0) << result.out;
  auto record = progress_of(result.out);
  EXPECT_EQ(record.processed, 8u) << result.out;
  EXPECT_EQ(record.would_copy, 6u) << result.out;  // INBOX 5 and Über 1; Sent's 2 are there
  EXPECT_EQ(folder_counts(*dst, "dst"), (std::set<std::string>{"Sent=2"}));
}

TEST_F(StandIn, ARunThatSkipsSomeCountsEachMessageOnce) {
  for (const auto& mode : kIdentityModes) {
    SCOPED_TRACE(mode[0]);
    dst = std::make_unique<Dovecot>(options("dst"));
    ASSERT_EQ(run(arguments(mode)).exit_code, 0);
    src.add_messages("src", "Sent", {SeedMessage{message("new " + mode[0], "<n" + mode[0] + "@x>"), "S", 1700000300}});
    auto again = run(arguments(mode));
    ASSERT_EQ(again.exit_code, 0) << again.out;
    auto record = progress_of(again.out);
    EXPECT_TRUE(has_line(lines_of(again.out), "Messages transferred : 1")) << again.out;
    auto all = messages_of(src, "src").size();
    EXPECT_EQ(record.processed, all) << again.out;
    EXPECT_EQ(record.total, all) << again.out;
  }
}

// Side 2 on another port with a folder of the same UIDVALIDITY, holding other messages at the
// same UIDs: the UIDs learnt on the first server say nothing about it.
TEST_F(StandIn, TheUidCacheKnowsTheDestinationsPort) {
  auto other = std::make_unique<Dovecot>(options("dst"));
  std::vector<SeedMessage> foreign;
  for (int i = 0; i < 5; ++i) foreign.push_back(SeedMessage{message("foreign", "<f" + std::to_string(i) + "@x>"), "S", 1700000000});
  other->add_messages("dst", "INBOX", foreign);
  dst->create_folder("dst", "INBOX");
  dst->set_uid_validity("dst", "INBOX", 4242);
  other->set_uid_validity("dst", "INBOX", 4242);
  const std::vector<std::string> inbox = {"--useuid", "--folder", "INBOX"};
  ASSERT_EQ(run(arguments(inbox)).exit_code, 0);
  std::swap(dst, other);
  auto second = run(arguments(inbox));
  EXPECT_EQ(second.exit_code, 0) << second.out;
  EXPECT_TRUE(has_line(lines_of(second.out), "Messages transferred : 5")) << second.out;
  EXPECT_EQ(folder_counts(*dst, "dst"), (std::set<std::string>{"INBOX=10"}));
}

// A line of the output without the figures that count the whole run, which depend on the order in
// which the folders' lines come.
std::string without_run_figures(const std::string& line) {
  auto figures = line.find("  ");
  return line.starts_with("msg ") && figures != std::string::npos ? line.substr(0, figures) : line;
}

// The "n/m msgs left" figures of the output's message lines, in their order.
std::vector<int> messages_left(const std::vector<std::string>& lines) {
  std::vector<int> left;
  for (const auto& line : lines) {
    auto at = line.rfind("  ");
    if (line.starts_with("msg ") && at != std::string::npos) left.push_back(std::stoi(line.substr(at + 2)));
  }
  return left;
}

// Folders copied side by side give what one folder after another gives: the same messages, the same
// lines (in another order) and counts, still nothing copied twice. "Lists" goes into "Sent" and
// holds one of its messages, and "Work/2026" and "Work/Old" both need "Work" made first (below
// --subfolder2 every folder needs "Import"): one waits until the other has made it.
TEST_F(StandIn, FoldersSideBySideGiveWhatOneAfterAnotherGives) {
  std::time_t day = 1700000000;
  src.add_messages("src", "Work/2026", {SeedMessage{message("w1", "<w1@x>"), "S", day}, SeedMessage{message("w2", "<w2@x>"), "", day}});
  src.add_messages("src", "Work/Old", {SeedMessage{message("w3", "<w3@x>"), "S", day}});
  src.add_messages("src", "Lists", {SeedMessage{message("six", "<6@x>"), "S", day}, SeedMessage{message("l1", "<l1@x>"), "", day}});
  std::vector<std::string> below_import = kHeaderMode;
  below_import.insert(below_import.end(), {"--subfolder2", "Import"});
  const std::pair<std::vector<std::string>, size_t> cases[] = {{kIdentityModes[0], 12}, {kIdentityModes[1], 12}, {below_import, 13}};
  for (const auto& [mode, copied] : cases) {
    SCOPED_TRACE(mode.back());
    std::map<std::string, std::multiset<std::string>> digests, lines_by;
    for (const std::string connections : {"1", "4"}) {
      dst = std::make_unique<Dovecot>(options("dst"));
      auto args = arguments(mode);
      args.insert(args.end(), {"--f1f2", "Lists=Sent", "--connections", connections});
      auto result = run(args);
      auto lines = lines_of(result.out);
      ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
      EXPECT_TRUE(has_line(lines, "Messages transferred : " + std::to_string(copied))) << result.out;
      auto left = messages_left(lines);
      EXPECT_EQ(left.size(), copied) << result.out;
      EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend())) << result.out;
      for (const auto& line : lines)
        if (!line.starts_with("Transfer started") && line.find(" connected to ") == std::string::npos)
          lines_by[connections].insert(without_run_figures(line));
      digests[connections] = testkit::message_digests(*dst, "dst");
      auto again = run(args);
      EXPECT_TRUE(has_line(lines_of(again.out), "Messages transferred : 0")) << again.out;
    }
    EXPECT_EQ(digests["4"], digests["1"]);
    EXPECT_EQ(lines_by["4"], lines_by["1"]);
  }
  EXPECT_EQ(testkit::mailbox_changing_commands(src.commands_received()), std::vector<std::string>{});
}

// A folder of more messages than go in one batch: the batches' bodies are asked for ahead and each
// batch's APPENDs go out before the answers to the one before are read, with and without
// LITERAL+ and MULTIAPPEND on side 2.
TEST_F(StandIn, AFolderOfManyBatchesIsCopiedWholeAndOnce) {
  std::vector<SeedMessage> bulk;
  for (int i = 0; i < 450; ++i)
    bulk.push_back(SeedMessage{message("bulk " + std::to_string(i), "<b" + std::to_string(i) + "@x>"), i % 2 ? "S" : "", 1700000000 + i});
  src.add_messages("src", "Bulk", bulk);
  const std::vector<std::string> bulk_only = {"--useuid", "--folder", "Bulk"};
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "without LITERAL+" : "with LITERAL+");
    testkit::DovecotOptions o = options("dst");
    if (plain) o.imap_capability = "IMAP4rev1 SASL-IR LOGIN-REFERRALS ID ENABLE IDLE SORT SPECIAL-USE NAMESPACE UIDPLUS";
    dst = std::make_unique<Dovecot>(o);
    auto result = run(arguments(bulk_only));
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_TRUE(has_line(lines_of(result.out), "Messages transferred : 450")) << result.out;
    EXPECT_EQ(messages_left(lines_of(result.out)).back(), 0);
    auto in_bulk = [](std::multiset<std::string> digests) {
      std::erase_if(digests, [](const std::string& d) { return !d.starts_with("Bulk|"); });
      return digests;
    };
    EXPECT_EQ(testkit::message_digests(*dst, "dst"), in_bulk(testkit::message_digests(src, "src")));
    auto again = run(arguments(bulk_only));
    EXPECT_TRUE(has_line(lines_of(again.out), "all 450 identified messages in host1 are on host2")) << again.out;
  }
}

// A server that lets a user have one session only: the run goes on on the first pair, and says so once.
TEST_F(StandIn, AServerAllowingOneSessionGetsTheFoldersOneAtATime) {
  testkit::DovecotOptions o = options("dst");
  o.connections_per_user = 1;
  dst = std::make_unique<Dovecot>(o);
  auto result = run(arguments(kHeaderMode));
  auto lines = lines_of(result.out);
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(count_starting(lines, "Info: a further connection pair failed"), 1u) << result.out;
  EXPECT_TRUE(has_line(lines, "Messages transferred : 8")) << result.out;
  EXPECT_EQ(testkit::message_digests(*dst, "dst").size(), 8u);
}

// A source that sends folder names as literals, as Cyrus does for names with quotes; with
// `one_session` it says BYE to the sign-in of every connection after the first.
class LiteralNames {
 public:
  static constexpr const char* kName = "Projekt \"Alpha\"";
  explicit LiteralNames(bool one_session = false)
      : one_session_(one_session),
        server_(testkit::FakeImapServer::kGreeting, [this](const testkit::ImapCommand& c) { return answer(c); }) {}
  std::uint16_t port() const { return server_.port(); }

 private:
  testkit::FakeReply answer(const testkit::ImapCommand& c) const {
    using testkit::tagged;
    std::string verb = c.verb();
    std::string name = kName;
    if (verb == "LOGIN" && one_session_ && c.connection > 0) return {"* BYE [LIMIT] one session only\r\n", true};
    if (verb == "LIST")
      return {"* LIST (\\HasNoChildren) \"/\" {" + std::to_string(name.size()) + "}\r\n" + name +
              "\r\n* LIST (\\HasNoChildren) \"/\" INBOX\r\n" + tagged(c, "OK done")};
    if (verb == "EXAMINE") return {"* 1 EXISTS\r\n* OK [UIDVALIDITY 9] ok\r\n" + tagged(c, "OK [READ-ONLY] done")};
    if (verb == "UID SEARCH") return {"* SEARCH 1\r\n" + tagged(c, "OK done")};
    if (verb == "UID FETCH" && c.text.find("BODY.PEEK[]") != std::string::npos)
      return {"* 1 FETCH (UID 1 BODY[] {" + std::to_string(body_.size()) + "}\r\n" + body_ + ")\r\n" + tagged(c, "OK done")};
    if (verb == "UID FETCH")
      return {"* 1 FETCH (UID 1 FLAGS (\\Seen) INTERNALDATE \"14-Nov-2023 22:13:20 +0000\" RFC822.SIZE " +
              std::to_string(body_.size()) + ")\r\n" + tagged(c, "OK done")};
    if (verb == "LOGOUT") return {"* BYE bye\r\n" + tagged(c, "OK done"), true};
    return {tagged(c, "OK done")};
  }
  std::string body_ = message("literal", "<lit@x>");
  bool one_session_;
  testkit::FakeImapServer server_;
};

TEST_F(StandIn, FolderNamesListedAsLiteralsAreCopied) {
  for (const bool one_session : {false, true}) {
    SCOPED_TRACE(one_session ? "BYE to a second sign-in" : "any number of sessions");
    LiteralNames source(one_session);
    dst = std::make_unique<Dovecot>(options("dst"));
    std::vector<std::string> args = {"--host1", "127.0.0.1", "--port1", std::to_string(source.port()), "--user1", "src"};
    auto rest = arguments({"--useuid"});
    args.insert(args.end(), rest.begin() + 15, rest.end());  // side 2 and the common options
    auto result = run(args);
    auto lines = lines_of(result.out);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_TRUE(has_line(lines, "Folder 1/2 [Projekt \"Alpha\"] -> [Projekt \"Alpha\"]")) << result.out;
    EXPECT_EQ(count_starting(lines, "Info: a further connection pair failed"), one_session ? 1u : 0u) << result.out;
    EXPECT_EQ(folder_counts(*dst, "dst"), (std::set<std::string>{"INBOX=1", "Projekt \"Alpha\"=1"}));
  }
}

// A destination that names no APPENDUID and takes no keywords: the message goes over without them,
// and the log names them; the copies' UIDs are learnt, so that a second run copies nothing, not
// even the message without a Message-Id.
// Where the copies' UIDs are not known (the UID cache is gone; imap4d's Maildir storage renumbers
// a folder after appends, so that its UIDNEXT says nothing of theirs), messages are found by
// header: those without a Message-Id by their header digest and size class, so that a second run
// copies nothing again; two of the same headers but of other sizes are told apart.
TEST_F(StandIn, MessagesWithoutAMessageIdAreFoundByTheirHeaders) {
  src.add_messages("src", "INBOX", {SeedMessage{message("three", "") + std::string(3000, 'x') + "\r\n", "", 1700000500}});
  testkit::Imap4d mbox({testkit::Imap4dUser{"dst@localhost", "secret-dst"}});
  testkit::Imap4d maildir({testkit::Imap4dUser{"dst@localhost", "secret-dst"}}, testkit::Imap4dStorage::Maildir);
  auto common = arguments({"--useuid"});
  auto into = [&](const testkit::Imap4d& server) {
    auto args = side(src, "1", "src");
    args.insert(args.end(), {"--host2", "127.0.0.1", "--port2", std::to_string(server.port()), "--user2", "dst@localhost"});
    args.insert(args.end(), common.begin() + 30, common.end());  // the options after both sides
    return args;
  };
  struct Destination {
    const char* name;
    std::vector<std::string> args;
    bool cache_lost;
  } destinations[] = {{"Dovecot", common, true}, {"imap4d mbox", into(mbox), true}, {"imap4d Maildir", into(maildir), false}};
  for (const Destination& d : destinations) {
    SCOPED_TRACE(d.name);
    auto first = run(d.args);
    ASSERT_EQ(first.exit_code, 0) << first.out;
    EXPECT_TRUE(has_line(lines_of(first.out), "Messages transferred : 9")) << first.out;
    if (d.cache_lost) fs::remove_all(bundle.path() / "imapsync-tmp" / "korvanta-uidcache");
    fs::remove_all(bundle.path() / "imapsync-tmp" / "korvanta-pairstate");  // compared, not passed over
    auto second = run(d.args);
    EXPECT_EQ(second.exit_code, 0) << second.out;
    EXPECT_TRUE(has_line(lines_of(second.out), "Messages transferred : 0")) << second.out;
  }
  EXPECT_EQ(folder_counts(*dst, "dst"), (std::set<std::string>{"INBOX=6", "Sent=2", "\xc3\x9c" "ber=1"}));
  EXPECT_EQ(mbox.message_ids("dst@localhost", "INBOX").size(), 6u);
  EXPECT_EQ(maildir.message_ids("dst@localhost", "INBOX").size(), 6u);
}

TEST_F(StandIn, IntoAServerWithoutUidplusOrKeywords) {
  src.doveadm({"flags", "add", "-u", "src", "$Forwarded $Label1", "mailbox", "INBOX", "uid", "4"});
  testkit::Imap4d other({testkit::Imap4dUser{"dst@localhost", "secret-dst"}});
  auto args = side(src, "1", "src");
  args.insert(args.end(), {"--host2", "127.0.0.1", "--port2", std::to_string(other.port()), "--user2", "dst@localhost"});
  auto common = arguments({"--useuid"});
  args.insert(args.end(), common.begin() + 30, common.end());  // the options after both sides
  auto result = run(args);
  auto lines = lines_of(result.out);
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(has_line(lines, "Host2: flags left out of msg INBOX/4: $Forwarded $Label1")) << result.out;
  EXPECT_TRUE(has_line(lines, "Messages transferred : 8")) << result.out;
  EXPECT_EQ(other.message_ids("dst@localhost", "INBOX").size(), 5u);
  auto second = run(args);
  EXPECT_EQ(second.exit_code, 0) << second.out;
  EXPECT_TRUE(has_line(lines_of(second.out), "Messages transferred : 0")) << second.out;
  EXPECT_EQ(other.message_ids("dst@localhost", "INBOX").size(), 5u);
}

// A source whose server drops the connection on any UID SEARCH in "Kaputt" (a message it cannot
// parse), though it lists and sends that folder's messages; INBOX it searches.
class DroppingSearch {
 public:
  struct Message {
    std::uint32_t uid;
    const char* date;
    std::string body;
  };
  DroppingSearch()
      : server_(testkit::FakeImapServer::kGreeting, [this](const testkit::ImapCommand& c) { return answer(c); }) {}
  std::uint16_t port() const { return server_.port(); }

 private:
  testkit::FakeReply answer(const testkit::ImapCommand& c) {
    using testkit::tagged;
    std::string verb = c.verb();
    if (verb == "LIST") return {"* LIST (\\HasNoChildren) \"/\" INBOX\r\n* LIST (\\HasNoChildren) \"/\" Kaputt\r\n" + tagged(c, "OK done")};
    if (verb == "EXAMINE") {
      std::string folder = c.text.find("Kaputt") != std::string::npos ? "Kaputt" : "INBOX";
      std::lock_guard lock(mutex_);
      selected_[c.connection] = folder;
      return {"* " + std::to_string(folders_.at(folder).size()) + " EXISTS\r\n* OK [UIDVALIDITY 9] ok\r\n" +
              tagged(c, "OK [READ-ONLY] done")};
    }
    std::string folder = selected(c.connection);
    if (verb == "UID SEARCH") return folder == "Kaputt" ? testkit::FakeReply{"", true} : testkit::FakeReply{"* SEARCH 2\r\n" + tagged(c, "OK done")};
    if (verb == "UID FETCH") return {fetched(folder, c.text) + tagged(c, "OK done")};
    if (verb == "LOGOUT") return {"* BYE bye\r\n" + tagged(c, "OK done"), true};
    return {tagged(c, "OK done")};
  }
  std::string selected(int connection) {
    std::lock_guard lock(mutex_);
    return selected_[connection];
  }
  // The FETCH answers of the folder's messages the command's UID set names ("1:*", "1,3:5").
  std::string fetched(const std::string& folder, const std::string& text) const {
    std::string set = text.substr(text.find("FETCH ") + 6);
    set = set.substr(0, set.find(' '));
    auto wanted = [&](std::uint32_t uid) { return testkit::in_sequence_set(set, uid, UINT32_MAX); };
    std::string out;
    for (const Message& m : folders_.at(folder)) {
      if (!wanted(m.uid)) continue;
      std::string items = "UID " + std::to_string(m.uid);
      if (text.find("BODY.PEEK[]") != std::string::npos)
        items += " BODY[] {" + std::to_string(m.body.size()) + "}\r\n" + m.body;
      else
        items += " FLAGS (\\Seen) INTERNALDATE \"" + std::string(m.date) + "\" RFC822.SIZE " + std::to_string(m.body.size());
      out += "* " + std::to_string(m.uid) + " FETCH (" + items + ")\r\n";
    }
    return out;
  }
  std::map<std::string, std::vector<Message>> folders_ = {
      {"INBOX", {{1, "14-Nov-2023 22:13:20 +0000", message("old", "<in1@x>")}, {2, "02-Jan-2024 08:00:00 +0000", message("new", "<in2@x>")}}},
      {"Kaputt",
       {{1, "31-Dec-2023 23:59:00 +0000", message("k-old", "<k1@x>")}, {2, "01-Jan-2024 00:00:00 +0000", message("k-new", "<k2@x>")},
        {3, "05-Mar-2024 10:00:00 +0100", message("k-newer", "<k3@x>")}}}};
  std::mutex mutex_;
  std::map<int, std::string> selected_;
  testkit::FakeImapServer server_;
};

// A date filter over a folder on whose search the server drops the connection: the tool signs in
// again, lists the folder by UID FETCH, keeps what the filter keeps by the fetched dates and copies
// the other folders as well; so in a run on one connection pair and in one side by side.
TEST_F(StandIn, AFolderWhoseSearchDropsTheConnectionIsListedAndFiltered) {
  for (const char* connections : {"1", "4"}) {
    SCOPED_TRACE(std::string("connection pairs: ") + connections);
    DroppingSearch source;
    dst = std::make_unique<Dovecot>(options("dst"));
    std::vector<std::string> args = {"--host1", "127.0.0.1", "--port1", std::to_string(source.port()), "--user1", "src"};
    auto rest = arguments({"--useuid", "--search", "SENTSINCE 1-Jan-2024", "--connections", connections});
    args.insert(args.end(), rest.begin() + 15, rest.end());  // side 2 and the common options
    auto result = run(args);
    auto lines = lines_of(result.out);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_TRUE(has_line(lines, "Host1: folder [Kaputt] cannot be searched: its messages are listed")) << result.out;
    EXPECT_TRUE(has_line(lines, "Messages transferred : 3")) << result.out;
    EXPECT_EQ(folder_counts(*dst, "dst"), (std::set<std::string>{"INBOX=1", "Kaputt=2"}));
    EXPECT_EQ(testkit::message_digests(*dst, "dst").size(), 3u);
  }
}

// A real server that refuses the search of one folder, with a size filter: the folder is listed
// and filtered by the fetched sizes; a second run copies nothing.
TEST_F(StandIn, AFolderWhoseSearchIsRefusedIsListedAndFiltered) {
  testkit::GoImapOptions o;
  o.refuse_search = "Kaputt";
  testkit::GoImapServer source({{"src", "secret-src"}}, o);
  std::string big = message("big", "<big@x>") + std::string(600, 'x') + "\r\n";
  source.add_messages("src", "Kaputt", {message("small", "<small@x>"), big});
  source.add_messages("src", "INBOX", {big});
  std::vector<std::string> args = {"--host1", "127.0.0.1", "--port1", std::to_string(source.port()), "--user1", "src"};
  auto rest = arguments({"--useuid", "--search", "LARGER 400"});
  args.insert(args.end(), rest.begin() + 15, rest.end());
  auto result = run(args);
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_TRUE(has_line(lines_of(result.out), "Host1: folder [Kaputt] cannot be searched: its messages are listed")) << result.out;
  EXPECT_EQ(folder_counts(*dst, "dst"), (std::set<std::string>{"INBOX=1", "Kaputt=1"}));
  auto second = run(args);
  EXPECT_EQ(second.exit_code, 0) << second.out;
  EXPECT_TRUE(has_line(lines_of(second.out), "Messages transferred : 0")) << second.out;
}

}  // namespace
}  // namespace korvanta
