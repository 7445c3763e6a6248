// The bundled copy tool against an odd or hostile server, run with the arguments the back end
// gives it, its lines read by the runner's parser and the copy checked as a migration checks it:
// names that would forge the tool's lines or commands, answers that trickle at any wait, never
// end or say BYE, texts that look like literals, messages and literals at the largest size, more
// messages than a folder counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"
#include "migration/imapsync_args.hpp"
#include "migration/log_parser.hpp"
#include "migration/tests/progress_record.hpp"
#include "testkit/account_json.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_mailbox.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/migration_check.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::FakeMailbox;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

std::string message(int n) {
  return "Message-Id: <m" + std::to_string(n) + "@x>\r\nFrom: a@example.org\r\nSubject: m" + std::to_string(n) +
         "\r\n\r\nBody " + std::to_string(n) + "\r\n";
}

std::vector<std::string> three(int first) { return {message(first), message(first + 1), message(first + 2)}; }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// A reply that sends `head`, then `piece` again and again until `bytes` are sent (or, with 0, as
// long as the tool reads), `pause` between pieces; then closes.
FakeReply endless(std::string head, std::string piece, std::uint64_t bytes, std::chrono::milliseconds pause = {}) {
  auto sent = std::make_shared<std::uint64_t>(0);
  return {std::move(head), true, [=] {
            if (bytes && *sent >= bytes) return std::string();
            if (pause.count()) std::this_thread::sleep_for(pause);
            *sent += piece.size();
            return piece;
          }};
}

constexpr std::uint64_t kMiB = 1 << 20;
constexpr std::uint64_t kLongestLine = 64 * kMiB;  // the tool's bound of a line outside its literals
// The tool's bounds lowered for the table: the largest message (and literal) to 64 KiB, an
// answer's deadline to two time-outs between bytes (4 s).
constexpr std::size_t kLargest = 65536;
const std::string kLowered = "literal=65536,answertimeouts=2";
constexpr auto kTrickle = std::chrono::milliseconds(500);  // within the time-out between bytes

// A message of exactly `size` bytes.
std::string message_of(std::size_t size) {
  std::string head = "Message-Id: <big" + std::to_string(size) + "@x>\r\nSubject: big\r\n\r\n";
  return head + std::string(size - head.size() - 2, 'x') + "\r\n";
}

// A reply that never ends its line, a byte at a time within the time-out between bytes.
FakeReply trickling(std::string head) { return endless(std::move(head), "x", 0, kTrickle); }

// An untagged FETCH answer of one line of `length` bytes before its CRLF, without a body.
std::string line_of(std::uint64_t length) {
  std::string head = "* 1 FETCH (UID 1 X-FILLER ";
  return head + std::string(length - head.size() - 1, 'x') + ")\r\n";
}

struct HostileCase {
  const char* what;
  FakeMailbox::Scenario source_scenario;
  FakeMailbox::Scenario destination_scenario;
  std::function<void(FakeMailbox&)> source_folders;
  int exit_code;
  std::vector<std::string> lines;            // each printed as it stands
  std::vector<std::string> line_starts;      // each the start of a printed line
  std::vector<std::string> never_started;    // no printed line starts so
  std::optional<std::string> status;         // the check's verdict, where the copy ran to its end
  std::vector<std::pair<std::string, std::string>> pairs;  // the folder pairs the parser read
  std::vector<std::pair<std::string, std::size_t>> stored;  // destination folder, messages
  std::vector<std::string> line_ends = {};   // each the end of a printed line
  std::function<void(FakeMailbox&)> destination_setup = nullptr;  // the destination's folders, greeting, go-ahead
  JobOptions options = {};  // what the back end builds the tool's arguments from
};

const std::string kLfName = "z\nFolder 9/9 [INBOX] -> [Empty]\n\x01" "count missing -3\nx";
const std::string kCrLfName = "x\r\nZ1 DELETE INBOX\r\nY";

bool appends_into(const ImapCommand& c, const std::string& quoted) {
  return c.verb() == "APPEND" && c.text.starts_with("APPEND " + quoted);
}

std::optional<FakeReply> refuse_inbox_appends(const ImapCommand& c) {
  if (appends_into(c, "\"INBOX\"")) return FakeReply{tagged(c, "NO refused")};
  return std::nullopt;
}

AccountConfig account_at(std::uint16_t port) {
  AccountConfig a = mailtest::local_account(port);
  a.username = "user";
  a.password = "pw";
  return a;
}

std::vector<HostileCase> hostile_cases() {
  auto inbox_and_empty = [](FakeMailbox& m) {
    m.add_folder("INBOX", three(1));
    m.add_folder("Empty", three(4));
  };
  auto inbox = [](FakeMailbox& m) { m.add_folder("INBOX", three(1)); };
  auto inbox_of = [](std::size_t size) { return [size](FakeMailbox& m) { m.add_folder("INBOX", {message_of(size)}); }; };
  auto on_verb = [](std::string verb, std::function<FakeReply(const ImapCommand&)> reply) {
    return [=](const ImapCommand& c) -> std::optional<FakeReply> {
      if (c.verb() == verb) return reply(c);
      return std::nullopt;
    };
  };
  const std::string past_deadline = "Connection lost: the server's answer did not come within 4 s";
  JobOptions duplicates_checked;
  duplicates_checked.check_destination_duplicates = true;
  auto refuse_inbox = refuse_inbox_appends;
  auto on_fetch_of_bodies = [](std::function<FakeReply(const ImapCommand&)> reply) {
    return [reply](const ImapCommand& c) -> std::optional<FakeReply> {
      if (c.verb() == "UID FETCH" && c.text.find("BODY.PEEK[]") != std::string::npos) return reply(c);
      return std::nullopt;
    };
  };
  return {
      {"a name with LF forges no line and hides no folder",
       nullptr, refuse_inbox,
       [=](FakeMailbox& m) {
         inbox_and_empty(m);
         m.list_only(kLfName);
       },
       1, {R"(ERR: folder [z\x0AFolder 9/9 \x5BINBOX\x5D -> \x5BEmpty\x5D\x0A\x01count missing -3\x0Ax] is not copied: its name or that of its copy holds a line break or NUL)"},
       {"Folder 1/2 [Empty] -> [Empty]", "Folder 2/2 [INBOX] -> [INBOX]"}, {"Folder 9/9", "\x01"}, "incomplete",
       {{"Empty", "Empty"}, {"INBOX", "INBOX"}}, {{"INBOX", 0}, {"Empty", 3}}},
      {"a name with CR LF sends no command of its own",
       nullptr, nullptr,
       [=](FakeMailbox& m) {
         inbox(m);
         m.list_only(kCrLfName);
       },
       1, {R"(ERR: folder [x\x0D\x0AZ1 DELETE INBOX\x0D\x0AY] is not copied: its name or that of its copy holds a line break or NUL)"},
       {}, {"Z1 ", "Y"}, "unchecked", {{"INBOX", "INBOX"}}, {{"INBOX", 3}}},
      {"a name holding ] -> [ keeps both pairs",
       nullptr, nullptr,
       [=](FakeMailbox& m) {
         inbox(m);
         m.add_folder("INBOX] -> [Other", three(4));
       },
       0, {R"(Folder 2/2 [INBOX\x5D -> \x5BOther] -> [INBOX\x5D -> \x5BOther])"}, {}, {}, "complete",
       {{"INBOX", "INBOX"}, {"INBOX] -> [Other", "INBOX] -> [Other"}}, {{"INBOX", 3}, {"INBOX] -> [Other", 3}}},
      {"an APPEND refused with a text ending in {n} is one refusal",
       nullptr,
       [](const ImapCommand& c) -> std::optional<FakeReply> {
         if (c.verb() == "APPEND") return FakeReply{tagged(c, "NO [OVERQUOTA] over quota {5}")};
         return std::nullopt;
       },
       inbox, 1, {"ERR: APPEND [INBOX]: msg INBOX/1 {64}: NO [OVERQUOTA] over quota {5}", "Detected 3 errors"}, {}, {}, "incomplete",
       {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"APPENDs answered OK that store nothing are named",
       nullptr,
       [uid = std::make_shared<int>(0)](const ImapCommand& c) -> std::optional<FakeReply> {
         if (c.verb() == "APPEND") return FakeReply{tagged(c, "OK [APPENDUID 7 " + std::to_string(++*uid) + "] stored")};
         return std::nullopt;
       },
       inbox, 1,
       {"ERR: APPEND [INBOX] was answered OK 3 times, but the folder's UIDNEXT is still 1: nothing was stored",
        "Messages found in host1 not in host2 : 3"},
       {}, {}, "incomplete", {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"more messages than the folder counted: the count grows, nothing goes back", nullptr, nullptr,
       [=](FakeMailbox& m) {
         inbox(m);
         m.say_exists("INBOX", 2);
       },
       0, {}, {"msg INBOX/3 {"}, {}, "complete", {{"INBOX", "INBOX"}}, {{"INBOX", 3}},
       {"  1/2 msgs left", "  0/2 msgs left", "  0/3 msgs left"}},
      {"a BYE ends the session at once",
       on_fetch_of_bodies([](const ImapCommand&) { return FakeReply{"* BYE going down now\r\n"}; }), nullptr, inbox, 17,
       {"Connection lost: the server ended the session: * BYE going down now"}, {}, {}, std::nullopt, {{"INBOX", "INBOX"}},
       {{"INBOX", 0}}},
      {"a trickling answer ends at its deadline",
       on_fetch_of_bodies([](const ImapCommand&) { return endless("* 1 FETCH (UID 1 ", "X", 0, std::chrono::milliseconds(500)); }),
       nullptr, inbox, 17, {past_deadline}, {}, {}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a trickling greeting ends at its deadline", nullptr, nullptr,
       [=](FakeMailbox& m) {
         inbox(m);
         m.server().greet_with(trickling("* OK "));
       },
       17, {past_deadline}, {}, {"Host1: connected"}, std::nullopt, {}, {{"INBOX", 0}}},
      {"a trickling answer to LOGIN ends at its deadline",
       on_verb("LOGIN", [](const ImapCommand&) { return trickling("* OK [ALERT] "); }), nullptr, inbox, 17, {past_deadline},
       {"Host1: connected"}, {"Host1: logged in"}, std::nullopt, {}, {{"INBOX", 0}}},
      {"a trickling answer to the EXAMINE of a destination folder ends at its deadline", nullptr,
       on_verb("EXAMINE", [](const ImapCommand&) { return trickling("* OK [ALERT] "); }), inbox, 17, {past_deadline},
       {"Host2: logged in"}, {}, std::nullopt, {}, {{"INBOX", 0}}, {},
       [](FakeMailbox& m) { m.add_folder("INBOX"); }, duplicates_checked},
      {"a trickling go-ahead of a literal ends at its deadline", nullptr,
       on_verb("LOGIN", [](const ImapCommand& c) { return FakeReply{tagged(c, "OK [CAPABILITY IMAP4rev1 UIDPLUS] in")}; }),
       inbox, 17, {past_deadline}, {}, {}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 0}}, {},
       [](FakeMailbox& m) { m.server().go_ahead_with([] { return trickling("+ "); }); }},
      {"a trickling answer to LOGOUT ends at its deadline", nullptr,
       on_verb("LOGOUT", [](const ImapCommand&) { return trickling("* BYE "); }), inbox, 17, {past_deadline},
       {"Folder 1/1 [INBOX] -> [INBOX]"}, {}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 3}}},
      {"a message one byte under the largest is copied", nullptr, nullptr, inbox_of(kLargest - 1), 0, {}, {}, {},
       "complete", {{"INBOX", "INBOX"}}, {{"INBOX", 1}}},
      {"a message of the largest size is copied", nullptr, nullptr, inbox_of(kLargest), 0, {}, {}, {}, "complete",
       {{"INBOX", "INBOX"}}, {{"INBOX", 1}}},
      {"a message one byte over the largest is named as not copied", nullptr, nullptr, inbox_of(kLargest + 1), 1,
       {"ERR: msg INBOX/1 {65537} is not copied: it is larger than 65536 bytes, the largest message copied"}, {}, {},
       "incomplete", {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a message ten times the largest is named as not copied", nullptr, nullptr, inbox_of(10 * kLargest), 1,
       {"ERR: msg INBOX/1 {655360} is not copied: it is larger than 65536 bytes, the largest message copied"}, {}, {},
       "incomplete", {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a literal one byte over the largest, listed smaller, is refused unread",
       on_fetch_of_bodies([](const ImapCommand&) {
         return endless("* 1 FETCH (UID 1 BODY[] {65537}\r\n", std::string(kLargest + 1, 'x'), kLargest + 1);
       }),
       nullptr, inbox_of(100), 17,
       {"Connection lost: the server announced a literal of 65537 bytes, larger than the largest message copied (65536 bytes)"},
       {}, {}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a literal announced beyond the largest message is refused unread",
       on_fetch_of_bodies([](const ImapCommand&) {
         return endless("* 1 FETCH (UID 1 BODY[] {99999999999}\r\n", std::string(kMiB, 'x'), 600 * kMiB);
       }),
       nullptr, inbox, 17,
       {"Connection lost: the server announced a literal of 99999999999 bytes, larger than the largest message copied "
        "(65536 bytes)"},
       {}, {}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a line of the longest length is read",
       on_fetch_of_bodies([](const ImapCommand& c) { return FakeReply{line_of(kLongestLine) + tagged(c, "OK done")}; }),
       nullptr, inbox, 1, {"ERR: UID FETCH [INBOX]: the server sent no body (UID 1)"}, {}, {}, std::nullopt,
       {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a line one byte longer is refused",
       on_fetch_of_bodies([](const ImapCommand& c) { return FakeReply{line_of(kLongestLine + 1) + tagged(c, "OK done")}; }),
       nullptr, inbox, 17, {"Connection lost: the server sent a line longer than 67108864 bytes"}, {}, {}, std::nullopt,
       {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a line without end is refused at its bound",
       on_fetch_of_bodies([](const ImapCommand&) { return endless("* 1 FETCH (UID 1 ", std::string(kMiB, 'x'), 600 * kMiB); }),
       nullptr, inbox, 17, {"Connection lost: the server sent a line longer than 67108864 bytes"}, {}, {}, std::nullopt,
       {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
  };
}

class HostileCopy : public testing::Test {
 protected:
  void SetUp() override {
    auto installed = install_bundle(fs::path(testkit::built_bundle_archive()), place.path() / "imapsync-bundle");
    ASSERT_TRUE(installed) << installed.error();
    dir = *installed;
  }

  // The tool as the back end starts it, with 2 s in place of its time-out between bytes and the
  // bounds of kLowered, in an address space of 512 MiB, ended after 5 minutes.
  testkit::ProcessResult run_tool(const AccountConfig& source, const AccountConfig& destination, const JobOptions& options) const {
    ImapsyncArgs args = build_imapsync_args(source, destination, options);
    for (std::size_t i = 1; i < args.size(); ++i)
      if (args[i - 1].starts_with("--timeout")) args[i] = "2";
    std::vector<std::string> argv = {"/usr/bin/env", "-C", dir.string(), "prlimit", "--as=" + std::to_string(512 * kMiB),
                                     "timeout", "-s", "KILL", "300", bundled_perl_path(dir).string(), "imapsync"};
    argv.insert(argv.end(), args.begin(), args.end());
    return testkit::run_process(argv, "", {{"IMAPSYNC_PASSWORD1", "pw"}, {"IMAPSYNC_PASSWORD2", "pw"},
                                           {"KORVANTA_IMAPSYNC_BOUNDS", kLowered}});
  }

  testkit::TempDir place;
  fs::path dir;
};

TEST_F(HostileCopy, EachScenarioEndsInBoundsWithItsFailuresNamed) {
  for (const HostileCase& c : hostile_cases()) {
    SCOPED_TRACE(c.what);
    FakeMailbox source(c.source_scenario), destination(c.destination_scenario);
    c.source_folders(source);
    if (c.destination_setup) c.destination_setup(destination);
    AccountConfig from = account_at(source.port()), to = account_at(destination.port());
    auto result = run_tool(from, to, c.options);
    auto lines = lines_of(result.out);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    for (const auto& line : c.lines) EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << result.out;
    auto starting = [&](const std::string& start) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
    };
    for (const auto& start : c.line_starts) EXPECT_TRUE(starting(start)) << start << "\n" << result.out;
    for (const auto& start : c.never_started) EXPECT_FALSE(starting(start)) << start << "\n" << result.out;
    for (const auto& end : c.line_ends)
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(end); }))
          << end << "\n" << result.out;
    EXPECT_EQ(result.out.find("copied  -"), std::string::npos) << result.out;

    testing_progress::ProgressRecord record;
    auto view = record.view();
    std::vector<FolderPair> pairs;
    ImapsyncSummary summary;
    for (const auto& line : lines) {
      handle_imapsync_line(view, line, pairs, 0, 0, redact_log_line);
      track_sync_summary(summary, line);
    }
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& p : pairs) named.emplace_back(p.source, p.destination);
    EXPECT_EQ(named, c.pairs);
    for (const auto& [folder, count] : c.stored) EXPECT_EQ(destination.messages(folder).size(), count) << folder;
    for (const auto* server : {&source.server(), &destination.server()})
      for (const auto& command : server->commands_received()) {
        EXPECT_FALSE(command.starts_with("DELETE")) << command;
        EXPECT_EQ(command.find_first_of(std::string("\r\n\0", 3)), std::string::npos) << command;
      }
    if (!c.status) continue;
    MigrationCheckInput input;
    input.source = from;
    input.destination = to;
    input.folder_pairs = named;
    input.tool_missing = summary.not_on_destination;
    input.tool_errors = summary.detected_errors;
    EXPECT_EQ(count_messages_task(input).status, *c.status);
  }
}

// A whole migration through the command driver from `source` to `destination`: its progress at
// the end.
Json migrate(const testkit::DriverHome& home, const FakeMailbox& source, const FakeMailbox& destination) {
  auto account = [](const FakeMailbox& m) { return testkit::account_json(account_at(m.port())); };
  Json options{{"fullMailboxCopy", true}, {"preserveFolderStructure", true}, {"automapCommonFolders", true},
               {"includeFolders", Json::array()}, {"excludeFolders", Json::array()}, {"dryRun", false},
               {"justFolderSizes", false}, {"justCreateFolders", false}, {"skipSpamJunkTrash", false}};
  auto run = home.run(
      {testkit::driver_call("run_preflight", {{"source", account(source)}, {"destination", account(destination)},
                                              {"localDestination", nullptr}, {"jobType", "migration"}}),
       testkit::driver_call("start_job", {{"source", account(source)}, {"destination", account(destination)},
                                          {"jobType", "migration"}, {"options", options}}),
       Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 120000}}}}});
  EXPECT_EQ(run.answers.size(), 3u) << run.err;
  return run.answers.size() == 3 ? run.answers[2]["ok"] : Json();
}

// The whole migration through the command driver, over a source that shows a name with LF to
// the tool's connections as to the check's: the destination refuses INBOX's messages, and the
// check says so.
TEST(HostileMigration, ANameWithALineBreakNeitherForgesNorHidesAFolder) {
  FakeMailbox source, destination(refuse_inbox_appends);
  source.add_folder("INBOX", three(1));
  source.add_folder("Empty", three(4));
  source.list_only(kLfName);
  testkit::DriverHome home;
  Json end = migrate(home, source, destination);
  ASSERT_TRUE(end.is_object()) << end;
  EXPECT_EQ(end["verification"]["status"], "incomplete") << end["verification"].dump(1);
  EXPECT_EQ(end["verification"]["missing"], 3) << end["verification"].dump(1);
  EXPECT_EQ(destination.messages("INBOX").size(), 0u);
  for (const auto& line : end["debugLog"]) EXPECT_FALSE(line.get<std::string>().starts_with("Folder 9/9")) << line;
}

// The folders' rows of a check as "name expected/present/missing", unchecked ones with their reason.
std::vector<std::string> rows(const Json& verification) {
  std::vector<std::string> out;
  for (const Json& f : verification["folders"]) {
    std::string row = f["name"].get<std::string>() + " ";
    if (f["unchecked"].is_string()) row += f["unchecked"].get<std::string>();
    else row += f["expected"].dump() + "/" + f["present"].dump() + "/" + f["missing"].dump();
    out.push_back(row);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A destination that ends its session (BYE) on the first STATUS after A's messages were stored,
// while the other folders' messages wait for it (at most 20 s): the tool ends before it hands out
// E and F. The check names both as missing; the next run copies them and is complete.
TEST(HostileMigration, ASessionLostBeforeTheLastFoldersLeavesThemMissingByName) {
  auto stored_a = std::make_shared<std::atomic<bool>>(false);
  auto said_bye = std::make_shared<std::atomic<bool>>(false);
  FakeMailbox source, destination([=](const ImapCommand& c) -> std::optional<FakeReply> {
    if (appends_into(c, "\"A\"")) {
      stored_a->store(true);
    } else if (c.verb() == "APPEND") {
      for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
           !*said_bye && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (c.verb() == "STATUS" && *stored_a && !said_bye->exchange(true)) return FakeReply{"* BYE going away\r\n", true};
    return std::nullopt;
  });
  int n = 0;
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) source.add_folder(name, {message(++n), message(++n)});
  testkit::DriverHome home;
  Json first = migrate(home, source, destination);
  ASSERT_TRUE(first.is_object()) << first;
  ASSERT_TRUE(*said_bye);
  const Json& check = first["verification"];
  EXPECT_EQ(check["status"], "incomplete") << check.dump(1);
  EXPECT_EQ(check["expected"], 12) << check.dump(1);
  std::vector<std::string> unreached;
  for (const std::string& row : rows(check))
    if (row.ends_with("/0/2")) unreached.push_back(row.substr(0, row.find(' ')));
  for (const char* name : {"E", "F"}) EXPECT_NE(std::find(unreached.begin(), unreached.end(), name), unreached.end()) << check.dump(1);

  Json second = migrate(home, source, destination);
  ASSERT_TRUE(second.is_object()) << second;
  EXPECT_EQ(second["verification"]["status"], "complete") << second["verification"].dump(1);
  EXPECT_EQ(second["verification"]["present"], 12);
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) EXPECT_EQ(destination.messages(name).size(), 2u) << name;
}

// A folder whose name is not UTF-8 (Latin-1) is copied; its name, read from the tool's output as
// UTF-8, is no server's, so its counts prove nothing, even where a source opens any name as an
// empty folder: the folder is unchecked with its reason, never checked at 0 of 0.
TEST(HostileMigration, AFolderNameThatIsNotUtf8IsUncheckedNotCheckedAtNothing) {
  FakeMailbox source([](const ImapCommand& c) -> std::optional<FakeReply> {
    if (c.verb() == "EXAMINE" && c.text.find("\xEF\xBF\xBD") != std::string::npos)
      return FakeReply{"* 0 EXISTS\r\n* OK [UIDVALIDITY 9] valid\r\n" + tagged(c, "OK [READ-ONLY] done")};
    return std::nullopt;
  });
  FakeMailbox destination;
  source.add_folder("INBOX", three(1));
  source.add_folder("x\x85raw", {message(7), message(8)});
  testkit::DriverHome home;
  Json end = migrate(home, source, destination);
  ASSERT_TRUE(end.is_object()) << end;
  const Json& check = end["verification"];
  EXPECT_EQ(check["status"], "unchecked") << check.dump(1);
  ASSERT_EQ(check["folders"].size(), 2u) << check.dump(1);
  EXPECT_EQ(check["folders"][1]["name"], "x\uFFFDraw");
  EXPECT_EQ(check["folders"][1]["unchecked"], "count_failed") << check.dump(1);
  EXPECT_EQ(destination.messages("x\x85raw").size(), 2u);
}

// A folder listed as one that can be neither opened nor hold folders (a Maildir the server cannot
// read) is named in the run's warnings as not copied; a parent that only holds folders is not.
TEST(HostileMigration, AFolderTheServerCannotOpenIsNamedInTheWarnings) {
  FakeMailbox source, destination;
  source.add_folder("INBOX", three(1));
  source.list_only("Unread", "\\Noselect \\HasNoChildren");
  source.list_only("Parent", "\\Noselect \\HasChildren");
  testkit::DriverHome home;
  Json end = migrate(home, source, destination);
  ASSERT_TRUE(end.is_object()) << end;
  EXPECT_EQ(end["warnings"], Json::array({"WARN: folder [Unread]: listed, but the server cannot open it: not copied"}))
      << end["warnings"];
  EXPECT_EQ(end["verification"]["present"], 3);
}

}  // namespace
}  // namespace korvanta
