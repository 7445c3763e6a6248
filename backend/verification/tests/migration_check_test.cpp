// The check of a migration copy: the per-folder arithmetic and its failures on scripted servers,
// and a whole check against Dovecot.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "common/modified_utf7.hpp"
#include "mail/folder_counts.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/fake_mailbox.hpp"
#include "testkit/go_imap_server.hpp"
#include "testkit/mail_server.hpp"
#include "verification/migration_check.hpp"

namespace korvanta {
namespace {

using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

// One side of a scripted migration: each folder's message count; a folder not counted is refused
// and not listed unless `refused` names it; the connection closes when `breaks_at` is opened.
struct ScriptedSide {
  std::map<std::string, std::uint64_t> counts;
  std::string breaks_at = {};
  std::vector<std::string> refused = {};
};

std::string listing(const ScriptedSide& side) {
  std::string out;
  for (const auto& [name, count] : side.counts) out += "* LIST (\\HasNoChildren) \"/\" \"" + name + "\"\r\n";
  for (const auto& name : side.refused) out += "* LIST (\\HasNoChildren) \"/\" \"" + name + "\"\r\n";
  return out;
}

std::string quoted_folder(const std::string& text) {
  auto open = text.find('"');
  auto close = text.rfind('"');
  return open == std::string::npos || close == open ? "" : text.substr(open + 1, close - open - 1);
}

FakeImapServer::Handler scripted(ScriptedSide side) {
  return [side](const ImapCommand& c) -> FakeReply {
    if (c.verb() == "LIST") return {listing(side) + tagged(c, "OK done")};
    if (c.verb() != "EXAMINE") return {tagged(c, "OK done")};
    std::string folder = quoted_folder(c.text);
    if (!side.breaks_at.empty() && folder == side.breaks_at) return {"", true};
    auto it = side.counts.find(folder);
    if (it == side.counts.end()) return {tagged(c, "NO no such folder")};
    return {"* " + std::to_string(it->second) + " EXISTS\r\n" + tagged(c, "OK [READ-ONLY] done")};
  };
}

// A folder's outcome: expected, present, missing, new, elsewhere, surplus, unchecked.
using Outcome = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t,
                           std::optional<std::string>>;

Outcome outcome(const FolderCheck& f) {
  return {f.expected, f.present, f.missing, f.new_during_run, f.elsewhere, f.surplus, f.unchecked};
}

const std::optional<std::string> kCounted;
const std::optional<std::string> kCountFailed = "count_failed";

struct ScriptedCase {
  const char* what;
  ScriptedSide source;
  ScriptedSide destination;
  std::map<std::string, std::uint64_t> start_counts;
  std::uint64_t cross_duplicates;
  bool source_reachable;
  std::vector<Outcome> folders;  // F1, F2, ... in order
  const char* status;
};

const std::vector<ScriptedCase>& scripted_cases() {
  static const std::vector<ScriptedCase> cases = {
      {"new mail during the run", {{{"F1", 103}}}, {{{"F1", 101}}}, {{"F1", 100}}, 0, true,
       {{100, 100, 0, 3, 0, 0, kCounted}}, "complete"},
      {"mail deleted at the source and one not copied", {{{"F1", 98}}}, {{{"F1", 97}}}, {{"F1", 100}}, 0, true,
       {{98, 97, 1, 0, 0, 0, kCounted}}, "incomplete"},
      {"no start count, surplus in the destination", {{{"F1", 50}}}, {{{"F1", 55}}}, {}, 0, true,
       {{50, 50, 0, 0, 0, 5, kCounted}}, "complete"},
      {"destination folder refused", {{{"F1", 5}}}, {{}, "", {"F1"}}, {{"F1", 5}}, 0, true,
       {{0, 0, 0, 0, 0, 0, kCountFailed}}, "unchecked"},
      {"destination folder absent: all its messages are missing", {{{"F1", 5}, {"F2", 2}}}, {{{"F2", 2}}},
       {{"F1", 5}, {"F2", 2}}, 0, true, {{5, 0, 5, 0, 0, 0, kCounted}, {2, 2, 0, 0, 0, 0, kCounted}}, "incomplete"},
      {"source unreachable: the start count stands in", {{}}, {{{"F1", 38}, {"F2", 3}}}, {{"F1", 40}}, 0, false,
       {{40, 38, 2, 0, 0, 0, kCounted}, {0, 0, 0, 0, 0, 0, kCountFailed}}, "incomplete"},
      {"missing messages all held elsewhere", {{{"F1", 10}, {"F2", 10}}}, {{{"F1", 8}, {"F2", 8}}},
       {{"F1", 10}, {"F2", 10}}, 4, true,
       {{10, 10, 0, 0, 2, 0, kCounted}, {10, 10, 0, 0, 2, 0, kCounted}}, "complete"},
      {"fewer held elsewhere than missing: nothing moves", {{{"F1", 10}, {"F2", 10}}}, {{{"F1", 8}, {"F2", 8}}},
       {{"F1", 10}, {"F2", 10}}, 3, true,
       {{10, 8, 2, 0, 0, 0, kCounted}, {10, 8, 2, 0, 0, 0, kCounted}}, "incomplete"},
      {"source connection breaks at the third of five folders",
       {{{"F1", 7}, {"F2", 7}, {"F3", 7}, {"F4", 7}, {"F5", 7}}, "F3"},
       {{{"F1", 7}, {"F2", 7}, {"F3", 7}, {"F4", 6}, {"F5", 7}}},
       {{"F1", 6}, {"F2", 7}, {"F3", 7}, {"F4", 7}}, 0, true,
       {{6, 6, 0, 1, 0, 0, kCounted},
        {7, 7, 0, 0, 0, 0, kCounted},
        {7, 7, 0, 0, 0, 0, kCounted},
        {7, 6, 1, 0, 0, 0, kCounted},
        {0, 0, 0, 0, 0, 0, kCountFailed}},
       "incomplete"},
  };
  return cases;
}

TEST(MigrationCheck, ScriptedServersGiveEachFolderItsCounts) {
  for (const ScriptedCase& c : scripted_cases()) {
    SCOPED_TRACE(c.what);
    FakeImapServer source(FakeImapServer::kGreeting, scripted(c.source));
    FakeImapServer destination(FakeImapServer::kGreeting, scripted(c.destination));
    MigrationCheckInput input;
    input.source = mailtest::local_account(c.source_reachable ? source.port() : testkit::free_port());
    input.destination = mailtest::local_account(destination.port());
    for (std::size_t i = 1; i <= c.folders.size(); ++i)
      input.folder_pairs.emplace_back("F" + std::to_string(i), "F" + std::to_string(i));
    input.start_counts = c.start_counts;
    input.cross_duplicates = c.cross_duplicates;

    VerificationResult record = count_messages_task(input);
    ASSERT_EQ(record.folders.size(), c.folders.size());
    for (std::size_t i = 0; i < c.folders.size(); ++i) EXPECT_EQ(outcome(record.folders[i]), c.folders[i]) << "F" << i + 1;
    EXPECT_EQ(record.status, c.status);
    EXPECT_EQ(record.kind, "migration");
    EXPECT_EQ(record.note.has_value(), !c.source_reachable);
    if (c.source_reachable) {
      EXPECT_EQ(source.connections(), 1);
    } else {
      EXPECT_EQ(record.note_detail.rfind("source: ", 0), 0u) << record.note_detail;
    }
  }
}

// Folders the tool planned and never reached are checked against their counts before the run:
// what they held is missing, and one that held nothing is unchecked.
TEST(MigrationCheck, FoldersTheToolNeverReachedAreMissingOrUnchecked) {
  FakeImapServer source(FakeImapServer::kGreeting, scripted({{{"F1", 2}, {"F2", 2}, {"F3", 0}}}));
  FakeImapServer destination(FakeImapServer::kGreeting, scripted({{{"F1", 2}}}));
  MigrationCheckInput input;
  input.source = mailtest::local_account(source.port());
  input.destination = mailtest::local_account(destination.port());
  input.folder_pairs = {{"F1", "F1"}};
  input.start_counts = {{"F1", 2}, {"F2", 2}, {"F3", 0}};
  input.never_announced = {"F2", "F3"};
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), 3u);
  EXPECT_EQ(outcome(record.folders[1]), Outcome(2, 0, 2, 0, 0, 0, kCounted));
  EXPECT_EQ(record.folders[1].name, "F2");
  EXPECT_EQ(outcome(record.folders[2]), Outcome(0, 0, 0, 0, 0, 0, kCountFailed));
  EXPECT_EQ(record.status, "incomplete");
  EXPECT_EQ(record.expected, 4u);
}

TEST(MigrationCheck, ARefusedSearchLosesOneCountAndKeepsTheSession) {
  FakeImapServer source(FakeImapServer::kGreeting, scripted({{{"F1", 9}, {"F2", 4}}}));
  FakeImapServer destination(FakeImapServer::kGreeting, scripted({{{"F1", 5}, {"F2", 4}}}));
  MigrationCheckInput input;
  input.source = mailtest::local_account(source.port());
  input.destination = mailtest::local_account(destination.port());
  input.folder_pairs = {{"F1", "F1"}, {"F2", "F2"}};
  input.search = "SUBJECT a\x01";
  input.folder_searches = {{"F2", " "}};
  input.start_counts = {{"F1", 5}};
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), 2u);
  EXPECT_EQ(outcome(record.folders[0]), Outcome(5, 5, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(outcome(record.folders[1]), Outcome(4, 4, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(record.status, "complete");
  auto commands = source.commands_received();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "EXAMINE \"F1\""), 0);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "EXAMINE \"F2\""), 1);
  EXPECT_EQ(commands.back(), "LOGOUT");
}

TEST(MigrationCheck, ToolNumbersPassThroughAndAnEmptyFolderListConnectsNowhere) {
  FakeImapServer server(FakeImapServer::kGreeting, scripted({}));
  MigrationCheckInput input;
  input.source = input.destination = mailtest::local_account(server.port());
  input.tool_errors = 2;
  VerificationResult record = count_messages_task(input);
  EXPECT_EQ(record.note, "not_verified");
  EXPECT_EQ(record.note_detail, "imapsync reported no folders");
  EXPECT_EQ(record.status, "unchecked");
  EXPECT_EQ(record.tool_errors, 2u);
  EXPECT_EQ(record.tool_missing, std::nullopt);
  EXPECT_EQ(server.connections(), 0);

  input.tool_missing = 1;
  EXPECT_EQ(count_messages_task(input).status, "incomplete");
}

// A source whose server drops the connection on every UID SEARCH but in F1; it lists F2 by UID
// FETCH and refuses to list F3.
FakeImapServer::Handler dropping_search() {
  struct State {
    std::mutex mutex;
    std::map<int, std::string> selected;
  };
  auto state = std::make_shared<State>();
  return [state](const ImapCommand& c) -> FakeReply {
    std::string verb = c.verb();
    std::lock_guard lock(state->mutex);
    std::string& folder = state->selected[c.connection];
    if (verb == "LIST") return {tagged(c, "OK done")};
    if (verb == "EXAMINE") {
      folder = quoted_folder(c.text);
      return {std::string(folder == "F1" ? "* 2" : folder == "F2" ? "* 3" : "* 4") + " EXISTS\r\n" + tagged(c, "OK [READ-ONLY] done")};
    }
    if (verb == "UID SEARCH") return folder == "F1" ? FakeReply{"* SEARCH 1 2\r\n" + tagged(c, "OK done")} : FakeReply{"", true};
    if (verb == "UID FETCH" && folder == "F2")
      return {"* 1 FETCH (UID 1 INTERNALDATE \"31-Dec-2023 23:00:00 +0000\" RFC822.SIZE 10)\r\n"
              "* 2 FETCH (UID 2 INTERNALDATE \"01-Jan-2024 00:00:00 +0000\" RFC822.SIZE 10)\r\n"
              "* 3 FETCH (UID 3 INTERNALDATE \"05-Mar-2024 10:00:00 +0100\" RFC822.SIZE 10)\r\n" + tagged(c, "OK done")};
    if (verb == "UID FETCH") return {tagged(c, "NO cannot list")};
    return {tagged(c, "OK done")};
  };
}

// A search the source's server drops the connection on: the folder is listed over a new session
// and filtered by the fetched dates; one it cannot list either has every message it holds counted
// missing, by name.
TEST(MigrationCheck, AFolderWhoseSearchDropsTheConnectionIsListed) {
  FakeImapServer source(FakeImapServer::kGreeting, dropping_search());
  FakeImapServer destination(FakeImapServer::kGreeting, scripted({{{"F1", 2}, {"F2", 2}}}));
  MigrationCheckInput input;
  input.source = mailtest::local_account(source.port());
  input.destination = mailtest::local_account(destination.port());
  input.folder_pairs = {{"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}};
  input.search = "SENTSINCE 1-Jan-2024";
  input.listing = build_list_filter("2024-01-01", std::nullopt, std::nullopt, std::nullopt);
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), 3u);
  EXPECT_EQ(outcome(record.folders[0]), Outcome(2, 2, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(outcome(record.folders[1]), Outcome(2, 2, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(outcome(record.folders[2]), Outcome(4, 0, 4, 0, 0, 0, kCounted));
  EXPECT_EQ(record.folders[2].name, "F3");
  EXPECT_EQ(record.status, "incomplete");
  EXPECT_EQ(record.missing, 4u);
  EXPECT_EQ(source.connections(), 3);
  auto commands = source.commands_received();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "UID FETCH 1:* (UID INTERNALDATE RFC822.SIZE)"), 2);
}

// A real server that refuses the search of one folder: with a size filter the folder is listed and
// counted by the fetched sizes; a search that asks more (an attachment test) keeps the refusal.
TEST(MigrationCheck, AFolderWhoseSearchIsRefusedIsListedWhereTheFilterCanBe) {
  testkit::GoImapOptions o;
  o.refuse_search = "Kaputt";
  testkit::GoImapServer server({{"src", "pw-src"}, {"dst", "pw-dst"}}, o);
  std::string big = "Subject: big\r\nMessage-ID: <big@x>\r\n\r\n" + std::string(2000, 'x') + "\r\n";
  server.add_messages("src", "Kaputt", {"Subject: small\r\nMessage-ID: <small@x>\r\n\r\nsmall\r\n", big});
  server.add_messages("dst", "Kaputt", {big});
  MigrationCheckInput input;
  input.source = mailtest::local_account(server.port());
  input.source.username = "src";
  input.source.password = "pw-src";
  input.destination = input.source;
  input.destination.username = "dst";
  input.destination.password = "pw-dst";
  input.folder_pairs = {{"Kaputt", "Kaputt"}};
  input.search = "LARGER 1024";
  input.listing = build_list_filter(std::nullopt, std::nullopt, 1, std::nullopt);
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), 1u);
  EXPECT_EQ(outcome(record.folders[0]), Outcome(1, 1, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(record.status, "complete");

  input.listing.reset();
  record = count_messages_task(input);
  EXPECT_EQ(outcome(record.folders[0]), Outcome(0, 0, 0, 0, 0, 0, kCountFailed));
}

// The tool ended unable to reach a side and named no folder: the check names the side whose
// session cannot be opened and its connection failure.
TEST(MigrationCheck, AToolThatCouldNotConnectHasItsSideNamed) {
  FakeImapServer source(FakeImapServer::kGreeting, scripted({}));
  MigrationCheckInput input;
  input.source = mailtest::local_account(source.port());
  input.destination = mailtest::local_account(testkit::free_port());
  input.tool_unconnected = true;
  VerificationResult record = count_messages_task(input);
  EXPECT_EQ(record.note, "not_verified");
  EXPECT_TRUE(record.note_detail.starts_with("destination: connection refused: ")) << record.note_detail;
  EXPECT_EQ(record.status, "unchecked");
  EXPECT_EQ(source.connections(), 1);
}

// Dovecot with a source and a destination account: the source holds mail that arrived during
// the run, a folder with a non-ASCII name and one counted with a search of its own.
constexpr const char* kArger = "\u00e4rger";  // listed as "&AOQ-rger"

std::string seeded(const std::string& id, const std::string& subject = "plain") {
  return "From: a@example.org\r\nSubject: " + subject + "\r\nMessage-ID: <" + id + "@example.org>\r\n\r\nbody\r\n";
}

std::string without_id(const std::string& subject) {
  return "From: b@example.org\r\nDate: Tue, 5 Mar 2024 10:00:00 +0100\r\nSubject: " + subject + "\r\n\r\nbody\r\n";
}

std::vector<std::string> messages(const std::string& prefix, int n, const std::string& subject = "plain") {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(seeded(prefix + std::to_string(i), subject));
  return out;
}

testkit::Dovecot& migration_servers() {
  static std::unique_ptr<testkit::Dovecot> server = [] {
    auto d = std::make_unique<testkit::Dovecot>(testkit::DovecotOptions{{{"src", "src-pw", ""}, {"dst", "dst-pw", ""}}});
    d->add_messages("src", "INBOX", messages("in", 103));
    d->add_messages("src", "Sent", messages("sent", 5));
    d->add_messages("src", kArger, messages("arger", 2));
    auto archive = messages("keep", 2, "keep this");
    for (auto& m : messages("drop", 3)) archive.push_back(m);
    d->add_messages("src", "Archive", archive);
    d->add_messages("dst", "INBOX", messages("in", 101));
    d->add_messages("dst", "Sent", messages("sent", 5));
    d->add_messages("dst", kArger, messages("arger", 2));
    d->add_messages("dst", "Archive", messages("keep", 2, "keep this"));
    // Each destination folder doubles some messages and lacks others: its count says all is there.
    auto doubled = messages("dbl", 4);
    doubled.insert(doubled.end(), {without_id("one"), without_id("two")});
    d->add_messages("src", "Doubled", doubled);
    d->add_messages("dst", "Doubled", {doubled[0], doubled[0], doubled[1], doubled[2], doubled[4], doubled[4]});
    d->add_messages("src", "Grown", messages("grown", 3));
    d->add_messages("dst", "Grown", {seeded("grown0"), seeded("grown0"), seeded("grown1"), seeded("grown1")});
    // The source holds one message twice; the destination holds it once and one of its own.
    d->add_messages("src", "Twice", {seeded("tw0"), seeded("tw0"), seeded("tw1")});
    d->add_messages("dst", "Twice", {seeded("tw0"), seeded("tw1"), seeded("other")});
    return d;
  }();
  return *server;
}

AccountConfig dovecot_account(const std::string& user) {
  AccountConfig a = mailtest::local_account(migration_servers().plain_port());
  a.email = user + "@example.test";
  a.username = user;
  a.password = user + "-pw";
  return a;
}

MigrationCheckInput dovecot_input(std::vector<std::pair<std::string, std::string>> pairs) {
  MigrationCheckInput input;
  input.source = dovecot_account("src");
  input.destination = dovecot_account("dst");
  input.folder_pairs = std::move(pairs);
  return input;
}

std::vector<std::string> keys(const Json& object) {
  std::vector<std::string> out;
  for (auto it = object.begin(); it != object.end(); ++it) out.push_back(it.key());
  return out;
}

TEST(MigrationCheckDovecot, MailThatArrivedDuringTheRunIsNewNotMissing) {
  auto input = dovecot_input({{"INBOX", "INBOX"}, {"Sent", "Sent"}});
  input.start_counts = {{"INBOX", 100}, {"Sent", 5}};
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), 2u);
  EXPECT_EQ(outcome(record.folders[0]), Outcome(100, 100, 0, 3, 0, 0, kCounted));
  EXPECT_EQ(outcome(record.folders[1]), Outcome(5, 5, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(record.status, "complete");
  EXPECT_EQ(record.note, std::nullopt);

  Json json = to_json(record);
  EXPECT_EQ(json.dump().rfind(R"({"kind":"migration","format":"","status":"complete",)", 0), 0u) << json.dump();
  EXPECT_EQ(keys(json), (std::vector<std::string>{"kind", "format", "status", "expected", "present", "missing",
                                                  "newDuringRun", "goneDuringRun", "elsewhere", "surplus",
                                                  "hashChecked", "hashVerified", "hashFailed", "hashIssues", "mboxCounted", "toolMissing", "toolErrors", "note",
                                                  "noteDetail", "folders", "renumbered", "reportPath", "reportText"}));
  EXPECT_EQ(keys(json["folders"][0]),
            (std::vector<std::string>{"name", "destination", "expected", "present", "missing", "newDuringRun",
                                      "goneDuringRun", "elsewhere", "surplus", "hashFailed", "missingItems",
                                      "unchecked"}));
  EXPECT_EQ(json["folders"][0]["missingItems"], Json::array());
  mailtest::expect_only_read_commands(migration_servers().commands_received());
}

TEST(MigrationCheckDovecot, RawNamesAreCountedAndFolderSearchesReplaceTheJobSearch) {
  std::string arger = encode_modified_utf7(kArger);
  ASSERT_EQ(arger, "&AOQ-rger");
  auto input = dovecot_input({{arger, arger}, {"Archive", "Archive"}, {"Sent", "Sent"}});
  input.search = "SUBJECT plain";
  input.start_counts = {{arger, 2}};
  input.folder_searches = {{"Archive", "SUBJECT keep"}};
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), 3u);
  EXPECT_EQ(record.folders[0].name, kArger);
  EXPECT_EQ(record.folders[0].destination, kArger);
  EXPECT_EQ(outcome(record.folders[0]), Outcome(2, 2, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(outcome(record.folders[1]), Outcome(2, 2, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(outcome(record.folders[2]), Outcome(5, 5, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(record.status, "complete");

  auto commands = migration_servers().commands_received();
  auto has = [&](const std::string& text) { return std::find(commands.begin(), commands.end(), text) != commands.end(); };
  EXPECT_TRUE(has("EXAMINE \"&AOQ-rger\"")) << testing::PrintToString(commands);
  EXPECT_TRUE(has("UID SEARCH SUBJECT keep")) << testing::PrintToString(commands);
  mailtest::expect_only_read_commands(commands);
}

// Each side's folders are counted with the next folders' EXAMINE and UID SEARCH on their way
// before the answers of the first are in, never more than kCountsInFlight folders at once.
TEST(MigrationCheckDovecot, TheNextFoldersAreAskedBeforeTheLastAnswerIsIn) {
  testkit::Dovecot server(testkit::DovecotOptions{{{"src", "src-pw", ""}, {"dst", "dst-pw", ""}}});
  MigrationCheckInput input;
  for (std::size_t i = 0; i < kCountsInFlight + 10; ++i) {
    std::string folder = "F" + std::to_string(i);
    for (const char* user : {"src", "dst"}) server.add_messages(user, folder, messages(folder, 1));
    input.folder_pairs.emplace_back(folder, folder);
  }
  for (auto [account, user] : {std::pair{&input.source, "src"}, std::pair{&input.destination, "dst"}}) {
    *account = mailtest::local_account(server.plain_port());
    account->username = user;
    account->password = std::string(user) + "-pw";
  }
  input.search = "SUBJECT plain";
  VerificationResult record = count_messages_task(input);
  EXPECT_EQ(record.status, "complete");
  EXPECT_EQ(record.present, kCountsInFlight + 10);
  EXPECT_GT(server.most_in_flight("EXAMINE"), 1u);
  EXPECT_LE(server.most_in_flight("EXAMINE"), kCountsInFlight);
  EXPECT_GT(server.most_in_flight("UID SEARCH"), 1u);
}

TEST(MigrationCheckDovecot, AWrongDestinationPasswordLeavesEveryFolderUncounted) {
  auto input = dovecot_input({{"INBOX", "INBOX"}, {"Sent", "Sent"}});
  input.destination.password = "wrong";
  input.start_counts = {{"INBOX", 100}, {"Sent", 5}};
  VerificationResult record = count_messages_task(input);
  EXPECT_EQ(record.note, "not_verified");
  EXPECT_EQ(record.note_detail.rfind("destination: ", 0), 0u) << record.note_detail;
  for (const FolderCheck& f : record.folders) EXPECT_EQ(outcome(f), Outcome(0, 0, 0, 0, 0, 0, kCountFailed)) << f.name;
  EXPECT_EQ(record.status, "unchecked");

  input.tool_missing = 5;
  EXPECT_EQ(count_messages_task(input).status, "incomplete");
}

// Where the destination holds as many messages as the source or more but the tool copied into
// it ("Doubled") or it holds more than the source ("Grown"), its messages are matched by
// Message-ID, and by the envelope's digest where there is none: the doubled ones are surplus,
// the absent ones missing, in the rows and the record alike.
TEST(MigrationCheckDovecot, DuplicatesInTheDestinationAreNoPresence) {
  auto input = dovecot_input({{"Doubled", "Doubled"}, {"Grown", "Grown"}, {"Sent", "Sent"}});
  input.start_counts = {{"Doubled", 6}, {"Grown", 3}, {"Sent", 5}};
  input.copied_from = {"Doubled", "Sent"};
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), 3u);
  EXPECT_EQ(outcome(record.folders[0]), Outcome(6, 4, 2, 0, 0, 2, kCounted));
  EXPECT_EQ(outcome(record.folders[1]), Outcome(3, 2, 1, 0, 0, 2, kCounted));
  EXPECT_EQ(outcome(record.folders[2]), Outcome(5, 5, 0, 0, 0, 0, kCounted));
  EXPECT_EQ(record.missing, 3u);
  EXPECT_EQ(record.present, 11u);
  EXPECT_EQ(record.surplus, 4u);
  EXPECT_EQ(record.status, "incomplete");
  mailtest::expect_only_read_commands(migration_servers().commands_received());
}

// One destination message matches one source message only: a message twice in the source and
// once in the destination leaves one missing, and the destination's own message is surplus.
TEST(MigrationCheckDovecot, AMessageTwiceInTheSourceIsMatchedOnce) {
  auto input = dovecot_input({{"Twice", "Twice"}});
  input.start_counts = {{"Twice", 3}};
  input.copied_from = {"Twice"};
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), 1u);
  EXPECT_EQ(outcome(record.folders[0]), Outcome(3, 2, 1, 0, 0, 1, kCounted));
  EXPECT_EQ(record.status, "incomplete");
}

// The source "src" and the destination "dst" of the server, each with its password "{user}-pw".
void sign_in_both(MigrationCheckInput& input, const testkit::Dovecot& server) {
  for (const char* user : {"src", "dst"}) {
    AccountConfig& a = std::string(user) == "src" ? input.source : input.destination;
    a = mailtest::local_account(server.plain_port());
    a.username = user;
    a.password = std::string(user) + "-pw";
  }
}

// A server that takes one session per user: the sessions the matching would open beside each
// side's own are refused, and their folders are matched over the side's own.
TEST(MigrationCheckDovecot, FoldersOfASessionThatCannotBeOpenedAreMatchedOnTheSidesOwn) {
  testkit::DovecotOptions o{{{"src", "src-pw", ""}, {"dst", "dst-pw", ""}}};
  o.connections_per_user = 1;
  testkit::Dovecot server(o);
  server.add_messages("src", "A", messages("a", 2));
  server.add_messages("dst", "A", {seeded("a0"), seeded("a1"), seeded("a1")});
  server.add_messages("src", "B", messages("b", 2));
  server.add_messages("dst", "B", {seeded("b0"), seeded("b0")});
  MigrationCheckInput input;
  sign_in_both(input, server);
  input.folder_pairs = {{"A", "A"}, {"B", "B"}};
  input.copied_from = {"A", "B"};
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), 2u);
  EXPECT_EQ(outcome(record.folders[0]), Outcome(2, 2, 0, 0, 0, 1, kCounted));
  EXPECT_EQ(outcome(record.folders[1]), Outcome(2, 1, 1, 0, 0, 1, kCounted));
  EXPECT_EQ(record.status, "incomplete");
}

// The source's folders read while the tool copied are taken at the check where a folder's
// UIDVALIDITY, UIDNEXT and EXISTS are as they were then, and read again where not. Each folder
// is a case: "Same" lacks a message in the destination, which the kept read still finds missing;
// in "Swapped" a message was removed and another came (the count alone does not change), in
// "Grew" one came; both are read again, and what came is counted. In "Forged" the kept read is
// altered: that it decides the folder shows it was taken, not read again.
TEST(MigrationCheckDovecot, FoldersReadDuringTheCopyAreTakenOnlyWhereUnchanged) {
  testkit::DovecotOptions o{{{"src", "src-pw", ""}, {"dst", "dst-pw", ""}}};
  testkit::Dovecot server(o);
  struct Folder {
    const char* name;
    std::vector<std::string> source, destination, added;  // `added` reaches the source after the read
    bool remove_last;                                     // the source's last message goes after the read
    Outcome outcome;
  };
  const std::vector<Folder> folders = {
      {"Same", messages("k", 3), {seeded("k0"), seeded("k1"), seeded("k1")}, {}, false, Outcome(3, 2, 1, 0, 0, 1, kCounted)},
      {"Swapped", messages("s", 3), {seeded("s0"), seeded("s1"), seeded("s3")}, {seeded("s3")}, true,
       Outcome(3, 3, 0, 0, 0, 0, kCounted)},
      {"Grew", messages("g", 2), messages("g", 3), {seeded("g2")}, false, Outcome(2, 2, 0, 1, 0, 0, kCounted)},
      {"Forged", messages("f", 2), {seeded("f0"), seeded("f0")}, {}, false, Outcome(2, 2, 0, 0, 0, 0, kCounted)},
      // Copied as read; then one message arrived and another went: neither is missing nor surplus.
      {"Moved", messages("v", 3), messages("v", 3), {seeded("v3")}, true, Outcome(3, 3, 0, 0, 0, 0, kCounted)},
  };
  MigrationCheckInput input;
  FolderSearches read;
  sign_in_both(input, server);
  for (const Folder& f : folders) {
    server.add_messages("src", f.name, f.source);
    server.add_messages("dst", f.name, f.destination);
    input.folder_pairs.emplace_back(f.name, f.name);
    input.copied_from.insert(f.name);
    read.emplace_back(f.name, "");
  }
  input.start_counts = {{"Grew", 2}, {"Moved", 3}};
  std::optional<ImapSession> session(open_imap_session(input.source));
  auto snapshots = read_folder_snapshots(session, read);
  FolderSnapshots kept;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    ASSERT_TRUE(snapshots[i]) << folders[i].name;
    kept.emplace(folders[i].name, std::move(*snapshots[i]));
  }
  kept["Forged"].identities = {kept["Forged"].identities[0], kept["Forged"].identities[0]};
  for (const Folder& f : folders) {
    if (f.remove_last) server.doveadm({"expunge", "-u", "src", "mailbox", f.name, "uid", std::to_string(f.source.size())});
    if (!f.added.empty()) server.add_messages("src", f.name, f.added);
  }
  input.source_snapshots = [&kept] { return kept; };
  VerificationResult record = count_messages_task(input);
  ASSERT_EQ(record.folders.size(), folders.size());
  for (std::size_t i = 0; i < folders.size(); ++i) EXPECT_EQ(outcome(record.folders[i]), folders[i].outcome) << folders[i].name;
}

// A server that gives every folder the same UIDVALIDITY: two folders of three messages each
// swapped by renames look as they were, so the reading made during the copy proves nothing. Swapped
// after the copy, the source no longer matches it; swapped before, the copy is the source's.
TEST(MigrationCheck, ASwapOfFoldersThatShareAUidValidityIsReadAgain) {
  auto mail = [](int n) { return "Message-ID: <m" + std::to_string(n) + "@x>\r\nSubject: s\r\n\r\nbody\r\n"; };
  for (bool swapped_before : {false, true}) {
    SCOPED_TRACE(swapped_before ? "swapped before the copy" : "swapped after the copy");
    testkit::FakeMailbox source, destination;
    source.add_folder("X", {mail(1), mail(2), mail(3)});
    source.add_folder("Y", {mail(4), mail(5), mail(6)});
    MigrationCheckInput input;
    input.source = mailtest::local_account(source.port());
    input.destination = mailtest::local_account(destination.port());
    input.folder_pairs = {{"X", "X"}, {"Y", "Y"}};
    input.copied_from = {"X", "Y"};
    input.start_counts = {{"X", 3}, {"Y", 3}};
    std::optional<ImapSession> session(open_imap_session(input.source));
    auto read = read_folder_snapshots(session, {{"X", ""}, {"Y", ""}});
    ASSERT_TRUE(read[0] && read[1]);
    FolderSnapshots kept{{"X", *read[0]}, {"Y", *read[1]}};
    input.source_snapshots = [kept] { return kept; };
    auto swap = [&] {
      source.rename_folder("X", "T");
      source.rename_folder("Y", "X");
      source.rename_folder("T", "Y");
    };
    if (swapped_before) swap();
    for (const char* folder : {"X", "Y"}) {
      std::vector<std::string> bodies;
      for (const auto& m : source.messages(folder)) bodies.push_back(m.body);
      destination.add_folder(folder, bodies);
    }
    if (!swapped_before) swap();
    VerificationResult record = count_messages_task(input);
    ASSERT_EQ(record.folders.size(), 2u);
    EXPECT_EQ(record.status, swapped_before ? "complete" : "incomplete");
    EXPECT_EQ(record.missing, swapped_before ? 0u : 6u);
    EXPECT_EQ(record.surplus, swapped_before ? 0u : 6u);
  }
}

}  // namespace
}  // namespace korvanta
