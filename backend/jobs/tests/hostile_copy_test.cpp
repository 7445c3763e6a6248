// The bundled copy tool against an odd or hostile server, run with the arguments the back end
// gives it, its lines read by the runner's parser and the copy checked as a migration checks it:
// names that would forge the tool's lines or commands, answers that trickle at any wait, never
// end or say BYE, texts that look like literals, messages and literals at the largest size, more
// messages than a folder counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

#include "jobs/tests/copy_tool_run.hpp"
#include "migration/imapsync_args.hpp"
#include "migration/log_parser.hpp"
#include "migration/tests/progress_record.hpp"
#include "testkit/account_json.hpp"
#include "testkit/bounded_wait.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_mailbox.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/run_process.hpp"
#include "testkit/sequence_set.hpp"
#include "testkit/streamed_reply.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/migration_check.hpp"

namespace korvanta {
namespace {

using copy_tool_run::account_at;
using copy_tool_run::peak_kib;
using testkit::FakeMailbox;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::Streamed;
using testkit::TakingDestination;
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
// The tool's bounds lowered for the table: the largest message (and literal) to 64 KiB, a call of
// the library to two time-outs between bytes (4 s), the window of the rate floor to 4 s.
constexpr std::size_t kLargest = 65536;
const std::string kLowered = "literal=65536,answertimeouts=2,ratewindow=4";
const std::string kTimed = "answertimeouts=2,ratewindow=4";  // messages of any size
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
  std::vector<std::string> never_sent = {};  // no command to the destination starts so
  std::vector<std::string> patterns = {};    // each matched whole by a printed line (ECMAScript)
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
  const std::string in_inbox = ", copying folder [INBOX] -> [INBOX]";  // a session lost while copying says where
  // A trickle of 2 bytes a second after the answer's head, ended on the rate floor once 4 s were
  // waited from the head on: the bytes that came, head included, said as they were.
  auto trickle_ended = [](const std::string& head) {
    std::string counts;
    for (std::size_t n = head.size() + 7; n <= head.size() + 10; ++n) counts += (counts.empty() ? "" : "|") + std::to_string(n);
    return "Connection lost: the server sent (" + counts + R"() bytes in the last 4 s, fewer than 4096 a second, )"
           R"(copying folder \[INBOX\] -> \[INBOX\])";
  };
  JobOptions duplicates_checked;
  duplicates_checked.check_destination_duplicates = true;
  JobOptions searched;  // the messages are searched for, then their details fetched by UID
  searched.date_filter_after = "2020-01-01";
  // A search that finds UIDs 1 and 2, whose details come with a stray of UID 1100 asked for by none.
  auto stray_details = [](const ImapCommand& c) -> std::optional<FakeReply> {
    if (c.verb() == "UID SEARCH") return FakeReply{"* SEARCH 1 2\r\n" + tagged(c, "OK done")};
    if (c.verb() != "UID FETCH" || c.text.find("BODY.PEEK[]") != std::string::npos) return std::nullopt;
    std::string out;
    for (int uid : {1, 2, 1100})
      out += "* 1 FETCH (UID " + std::to_string(uid) + " FLAGS () INTERNALDATE \"01-Jan-2024 00:00:00 +0000\" RFC822.SIZE " +
             std::to_string(message(uid).size()) + ")\r\n";
    return FakeReply{out + tagged(c, "OK done")};
  };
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
       {"Connection lost: the server ended the session: * BYE going down now" + in_inbox}, {}, {}, std::nullopt, {{"INBOX", "INBOX"}},
       {{"INBOX", 0}}},
      {"a trickling answer ends on the rate floor",
       on_fetch_of_bodies([](const ImapCommand&) { return endless("* 1 FETCH (UID 1 ", "X", 0, std::chrono::milliseconds(500)); }),
       nullptr, inbox, 17, {}, {}, {}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 0}}, {}, nullptr, {}, {},
       {trickle_ended("* 1 FETCH (UID 1 ")}},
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
      {"a trickling go-ahead of a literal ends on the rate floor", nullptr,
       on_verb("LOGIN", [](const ImapCommand& c) { return FakeReply{tagged(c, "OK [CAPABILITY IMAP4rev1 UIDPLUS] in")}; }),
       inbox, 17, {}, {}, {}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 0}}, {},
       [](FakeMailbox& m) { m.server().go_ahead_with([] { return trickling("+ "); }); }, {}, {}, {trickle_ended("+ ")}},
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
       {"Connection lost: the server announced a literal of 65537 bytes, larger than the largest message copied (65536 bytes)" + in_inbox},
       {}, {}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a literal announced beyond the largest message is refused unread",
       on_fetch_of_bodies([](const ImapCommand&) {
         return endless("* 1 FETCH (UID 1 BODY[] {99999999999}\r\n", std::string(kMiB, 'x'), 600 * kMiB);
       }),
       nullptr, inbox, 17,
       {"Connection lost: the server announced a literal of 99999999999 bytes, larger than the largest message copied "
        "(65536 bytes)" + in_inbox},
       {}, {}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a line of the longest length is read",
       on_fetch_of_bodies([](const ImapCommand& c) { return FakeReply{line_of(kLongestLine) + tagged(c, "OK done")}; }),
       nullptr, inbox, 1, {"ERR: UID FETCH [INBOX]: the server sent no body (UID 1)"}, {}, {}, std::nullopt,
       {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a line one byte longer is refused",
       on_fetch_of_bodies([](const ImapCommand& c) { return FakeReply{line_of(kLongestLine + 1) + tagged(c, "OK done")}; }),
       nullptr, inbox, 17, {"Connection lost: the server sent a line longer than 67108864 bytes" + in_inbox}, {}, {}, std::nullopt,
       {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
      {"a message the details answer names unasked is no message to copy", stray_details, nullptr, inbox, 0, {}, {},
       {"ERR:"}, std::nullopt, {{"INBOX", "INBOX"}}, {{"INBOX", 2}}, {}, nullptr, searched},
      {"a LIST line with an unterminated name is named and left out", nullptr, nullptr,
       [=](FakeMailbox& m) {
         inbox(m);
         m.list_line(R"(* LIST (\HasNoChildren) "/" "Open)");
       },
       0, {R"(WARN: Host1: a LIST line is left out, its folder name cannot be read: * LIST (\x5CHasNoChildren) "/" "Open)"}, {}, {},
       "complete", {{"INBOX", "INBOX"}}, {{"INBOX", 3}}, {}, nullptr, {}, {"CREATE \"\\\"Open"}},
      {"with a NIL separator every name is flat", nullptr, nullptr,
       [=](FakeMailbox& m) {
         m.flat();
         m.add_folder("Top/Sub", three(1));
       },
       0, {}, {}, {}, "complete", {{"Top/Sub", "Top/Sub"}}, {{"Top/Sub", 3}, {"Top", 0}}, {},
       [](FakeMailbox& m) { m.flat(); }, {}, {"CREATE \"Top\""}},
      {"a line without end is refused at its bound",
       on_fetch_of_bodies([](const ImapCommand&) { return endless("* 1 FETCH (UID 1 ", std::string(kMiB, 'x'), 600 * kMiB); }),
       nullptr, inbox, 17, {"Connection lost: the server sent a line longer than 67108864 bytes" + in_inbox}, {}, {}, std::nullopt,
       {{"INBOX", "INBOX"}}, {{"INBOX", 0}}},
  };
}

// The tool against the table's scripted servers, with the table's bounds unless given others.
class HostileCopy : public copy_tool_run::CopyToolRun {
 protected:
  testkit::ProcessResult run_tool(const AccountConfig& source, const AccountConfig& destination, const JobOptions& options,
                                  const std::string& bounds = kLowered, int kill_after = 300) const {
    return run_copy_tool(source, destination, options, bounds, kill_after);
  }
};

TEST_F(HostileCopy, EachScenarioEndsInBoundsWithItsFailuresNamed) {
  for (const HostileCase& c : hostile_cases()) {
    SCOPED_TRACE(c.what);
    FakeMailbox source(c.source_scenario), destination(c.destination_scenario);
    c.source_folders(source);
    if (c.destination_setup) c.destination_setup(destination);
    AccountConfig from = account_at(source.port()), to = account_at(destination.port());
    auto result = run_tool(from, to, c.options, kLowered, 60);
    auto lines = lines_of(result.out);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    for (const auto& line : c.lines) EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << result.out;
    auto starting = [&](const std::string& start) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
    };
    for (const auto& start : c.line_starts) EXPECT_TRUE(starting(start)) << start << "\n" << result.out;
    for (const auto& start : c.never_started) EXPECT_FALSE(starting(start)) << start << "\n" << result.out;
    for (const auto& pattern : c.patterns)
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, std::regex(pattern)); }))
          << pattern << "\n" << result.out;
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
        for (const auto& never : c.never_sent) EXPECT_FALSE(command.starts_with(never)) << command << "\n" << result.out;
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

double seconds_since(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The first printed line that matches the pattern whole, with its groups; none where no line does.
std::optional<std::smatch> line_matching(const std::vector<std::string>& lines, const std::string& pattern) {
  std::regex re(pattern);
  for (const auto& line : lines)
    if (std::smatch m; std::regex_match(line, m, re)) return m;
  return std::nullopt;
}

// Before the bodies asked for, `strays` bodies of 100 MB for UIDs never asked for (1100 on).
FakeMailbox::Scenario strays_first(int strays, std::vector<std::string> bodies) {
  return [=](const ImapCommand& c) -> std::optional<FakeReply> {
    if (c.verb() != "UID FETCH" || c.text.find("BODY.PEEK[]") == std::string::npos) return std::nullopt;
    std::vector<Streamed> items;
    for (int i = 0; i < strays; ++i)
      items.push_back({"* 9 FETCH (UID " + std::to_string(1100 + i) + " BODY[] {104857600}\r\n", 100 * kMiB});
    std::string tail = strays ? ")\r\n" : "";
    for (std::uint32_t uid = 1; uid <= bodies.size(); ++uid)
      if (testkit::in_sequence_set(testkit::uid_set_of(c), uid, static_cast<std::uint32_t>(bodies.size())))
        tail += "* " + std::to_string(uid) + " FETCH (UID " + std::to_string(uid) + " BODY[] " + "{" +
                std::to_string(bodies[uid - 1].size()) + "}\r\n" + bodies[uid - 1] + ")\r\n";
    items.push_back({tail + tagged(c, "OK done")});
    return testkit::streamed(std::move(items));
  };
}

// Each deadline of a session, reached from above: the run ends within its own bound (the tool is
// killed a while after it, so a deadline gone fails the case instead of hanging it) with the
// failure said as it happened.
struct DeadlineCase {
  const char* what;
  std::function<void(FakeMailbox& source, FakeMailbox& destination)> setup;
  FakeMailbox::Scenario destination_scenario;
  FakeMailbox::Scenario source_scenario;
  int exit_code;
  std::string pattern;  // a printed line, whole
  double within;        // seconds
  std::function<void(const std::smatch&)> words_true = nullptr;
  JobOptions options = {};
};

TEST_F(HostileCopy, EachDeadlineEndsTheRunWithinItsBound) {
  constexpr std::size_t kStalled = 24 * kMiB;  // more than both sockets' buffers hold
  auto no_literal_plus = [](const ImapCommand& c) -> std::optional<FakeReply> {
    if (c.verb() == "LOGIN") return FakeReply{tagged(c, "OK [CAPABILITY IMAP4rev1 UIDPLUS UNSELECT] in")};
    return std::nullopt;
  };
  auto stops_reading = [](FakeMailbox& source, FakeMailbox& destination) {
    source.add_folder("INBOX", {message_of(kStalled)});
    destination.server().stop_reading_at_literal(kMiB);
  };
  const std::string took_none = R"(Connection lost: the server took no bytes for 2 s, copying folder \[INBOX\] -> \[INBOX\])";
  JobOptions one_kib_a_second;
  one_kib_a_second.max_transfer_rate_kbps = 1;
  std::vector<DeadlineCase> cases = {
      // the rate limit's pauses (about 3 s a message, 9 s in all) are not waits on the server
      {"a rate limit pausing longer than the rate floor's window",
       [](FakeMailbox& source, FakeMailbox&) { source.add_folder("INBOX", {message_of(3000), message_of(3000), message_of(3000)}); },
       nullptr, nullptr, 0, "Messages transferred : 3", 30, nullptr, one_kib_a_second},
      {"a destination that stops reading after the go-ahead", stops_reading, no_literal_plus, nullptr, 17, took_none, 12},
      {"a destination with LITERAL+ that stops reading", stops_reading, nullptr, nullptr, 17, took_none, 12},
      {"a destination that stops reading while folders are copied side by side",
       [](FakeMailbox& source, FakeMailbox& destination) {
         source.add_folder("A", {message_of(kStalled)});
         source.add_folder("B", {message_of(kStalled)});
         destination.server().stop_reading_at_literal(kMiB);
       },
       nullptr, nullptr, 17, R"(Connection lost: the server took no bytes for 2 s, copying folder \[([AB])\] -> \[\1\])", 15},
      {"a source that falls silent",
       [](FakeMailbox& source, FakeMailbox&) { source.add_folder("INBOX", three(1)); },
       nullptr,
       [](const ImapCommand& c) -> std::optional<FakeReply> {
         if (c.verb() == "UID FETCH" && c.text.find("BODY.PEEK[]") != std::string::npos) return FakeReply{""};
         return std::nullopt;
       },
       17, R"(Connection lost: the server did not answer within 2 s, copying folder \[INBOX\] -> \[INBOX\])", 10},
      {"a source that sends one byte a second",
       [](FakeMailbox& source, FakeMailbox&) { source.add_folder("INBOX", three(1)); },
       nullptr,
       [](const ImapCommand& c) -> std::optional<FakeReply> {
         if (c.verb() != "UID FETCH" || c.text.find("BODY.PEEK[]") == std::string::npos) return std::nullopt;
         return endless("* 1 FETCH (UID 1 BODY[] {100}\r\n", "x", 0, std::chrono::milliseconds(1000));
       },
       17,
       R"(Connection lost: the server sent (\d+) bytes in the last (\d+) s, fewer than 4096 a second, copying folder \[INBOX\] -> \[INBOX\])",
       15,
       [](const std::smatch& m) {
         // the window of 4 s to the mark of a second or so after it; the bytes of those seconds
         // and, while the window still starts at the first, the answer's head of 31 bytes
         int bytes = std::stoi(m[1]), span = std::stoi(m[2]);
         EXPECT_TRUE(span == 4 || span == 5) << span;
         EXPECT_GE(bytes, span - 2);
         EXPECT_LE(bytes, 31 + span + 1);
       }},
  };
  for (const DeadlineCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMailbox source(c.source_scenario), destination(c.destination_scenario);
    c.setup(source, destination);
    auto start = std::chrono::steady_clock::now();
    auto result = run_tool(account_at(source.port()), account_at(destination.port()), c.options, kTimed, 60);
    double took = seconds_since(start);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    EXPECT_LT(took, c.within) << result.out;
    auto found = line_matching(lines_of(result.out), c.pattern);
    EXPECT_TRUE(found) << c.pattern << "\n" << result.out;
    if (found && c.words_true) c.words_true(*found);
  }
}

// Memory follows the bytes that come, not what the server declares or sends unasked: bodies
// larger than listed wait for the window, bodies never asked for are read past and dropped.
TEST_F(HostileCopy, MemoryFollowsTheBytesThatCome) {
  constexpr std::uint64_t kBig = 60'000'000;
  auto eight_big = [&](std::uint64_t declared) {
    TakingDestination taking;
    FakeMailbox source(testkit::streamed_source(8, kBig, declared)), destination(taking.scenario());
    source.add_folder("INBOX", std::vector<std::string>(8, message(0)));
    auto result = run_tool(account_at(source.port()), account_at(destination.port()), {}, kTimed, 120);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(*taking.taken, std::vector<std::size_t>(8, kBig)) << result.out;
    return peak_kib(result);
  };
  std::uint64_t honest = eight_big(kBig), understated = eight_big(1);
  ASSERT_GT(honest, 0u);
  EXPECT_LE(understated * 2, honest * 3) << honest << " KiB honest, " << understated << " KiB declared as 1 byte";

  auto with_strays = [&](int strays) {
    FakeMailbox source(strays_first(strays, three(1))), destination;
    source.add_folder("INBOX", three(1));
    auto result = run_tool(account_at(source.port()), account_at(destination.port()), {}, kTimed, 120);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    std::vector<std::string> copied;
    for (const auto& m : destination.messages("INBOX")) copied.push_back(m.body);
    EXPECT_EQ(copied, three(1)) << result.out;
    return peak_kib(result);
  };
  std::uint64_t plain = with_strays(0), strayed = with_strays(8);
  ASSERT_GT(plain, 0u);
  EXPECT_LE(strayed * 2, plain * 3) << plain << " KiB without strays, " << strayed << " KiB with them";
}

// A greeting without end is left once it passes the longest greeting, in a moment and small.
TEST_F(HostileCopy, AGreetingWithoutEndIsLeftAtItsBound) {
  FakeMailbox source, destination;
  source.add_folder("INBOX", three(1));
  source.server().greet_with(endless("* OK ", std::string(kMiB, 'x'), 0));
  auto start = std::chrono::steady_clock::now();
  auto greeted = run_tool(account_at(source.port()), account_at(destination.port()), {}, kTimed, 60);
  EXPECT_LT(seconds_since(start), 10);
  EXPECT_EQ(greeted.exit_code, 16) << greeted.out;
  EXPECT_TRUE(line_matching(lines_of(greeted.out), R"(ERR: Host1: 127\.0\.0\.1 sent a greeting longer than 65536 bytes)"))
      << greeted.out;
  EXPECT_LT(peak_kib(greeted), 64u * 1024) << greeted.err;
}

// A whole migration through the command driver from `source` to `destination`, with `env` added to
// the program's environment: the last live progress, once finished.
Json migrate(const testkit::DriverHome& home, const FakeMailbox& source, const FakeMailbox& destination,
             const std::map<std::string, std::optional<std::string>>& env = {}) {
  auto account = [](const FakeMailbox& m) { return testkit::account_json(account_at(m.port())); };
  Json options{{"fullMailboxCopy", true}, {"preserveFolderStructure", true}, {"automapCommonFolders", true},
               {"includeFolders", Json::array()}, {"excludeFolders", Json::array()}, {"dryRun", false},
               {"justFolderSizes", false}, {"justCreateFolders", false}, {"skipSpamJunkTrash", false}};
  auto run = home.run(
      {testkit::driver_call("run_preflight", {{"source", account(source)}, {"destination", account(destination)},
                                              {"localDestination", nullptr}, {"jobType", "migration"}}),
       testkit::driver_call("start_job", {{"source", account(source)}, {"destination", account(destination)},
                                          {"jobType", "migration"}, {"options", options}}),
       Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 120000}}}}},
      {}, env);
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
  const Json end = migrate(home, source, destination);
  ASSERT_TRUE(end.is_object()) << end;
  EXPECT_EQ(end["verification"]["status"], "incomplete") << end["verification"].dump(1);
  EXPECT_EQ(end["verification"]["missing"], 3) << end["verification"].dump(1);
  EXPECT_EQ(destination.messages("INBOX").size(), 0u);
  for (const auto& line : end["debugLog"]) EXPECT_FALSE(line.get<std::string>().starts_with("Folder 9/9")) << line;
}

// The tool's bounds are the test kit's to lower, never the user's environment's: a variable of
// the name the tool once read changes nothing.
TEST(HostileMigration, TheUsersEnvironmentLowersNoBound) {
  FakeMailbox source, destination;
  source.add_folder("INBOX", {message_of(300), message_of(5000)});
  testkit::DriverHome home;
  const Json end = migrate(home, source, destination, {{"KORVANTA_IMAPSYNC_BOUNDS", "literal=100"}});
  ASSERT_TRUE(end.is_object()) << end;
  EXPECT_EQ(end["verification"]["status"], "complete") << end["verification"].dump(1);
  EXPECT_EQ(destination.messages("INBOX").size(), 2u);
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
// F and G (five folders go side by side). The check names both as missing; the next run copies
// them and is complete.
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
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) source.add_folder(name, {message(++n), message(++n)});
  testkit::DriverHome home;
  Json first = migrate(home, source, destination);
  ASSERT_TRUE(first.is_object()) << first;
  ASSERT_TRUE(*said_bye);
  const Json& check = first["verification"];
  EXPECT_EQ(check["status"], "incomplete") << check.dump(1);
  EXPECT_EQ(check["expected"], 14) << check.dump(1);
  std::vector<std::string> unreached;
  for (const std::string& row : rows(check))
    if (row.ends_with("/0/2")) unreached.push_back(row.substr(0, row.find(' ')));
  for (const char* name : {"F", "G"}) EXPECT_NE(std::find(unreached.begin(), unreached.end(), name), unreached.end()) << check.dump(1);

  Json second = migrate(home, source, destination);
  ASSERT_TRUE(second.is_object()) << second;
  EXPECT_EQ(second["verification"]["status"], "complete") << second["verification"].dump(1);
  EXPECT_EQ(second["verification"]["present"], 14);
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) EXPECT_EQ(destination.messages(name).size(), 2u) << name;
}

// The source's reading that the check may reuse, made while the tool copies, ends with the check:
// a second run with nothing to copy needs none of it, and a source slow to give it (its ENVELOPE
// fetch held for a minute) holds up neither the job's end nor the program's.
TEST(HostileMigration, TheSourceReadingForTheCheckEndsWithTheCheck) {
  auto slow = std::make_shared<std::atomic<bool>>(false);
  auto released = std::make_shared<std::atomic<bool>>(false);
  FakeMailbox source([=](const ImapCommand& c) -> std::optional<FakeReply> {
    if (*slow && c.text.find("ENVELOPE") != std::string::npos)
      for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
           !*released && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::nullopt;
  });
  FakeMailbox destination;
  source.add_folder("INBOX", {message(1), message(2)});
  source.add_folder("Sent", {message(3)});
  testkit::DriverHome home;
  ASSERT_EQ(migrate(home, source, destination)["verification"]["status"], "complete");
  *slow = true;
  Json again = testkit::ends_within(std::chrono::seconds(30), "the second run", [&] { return migrate(home, source, destination); });
  *released = true;
  EXPECT_EQ(again["verification"]["status"], "complete") << again["verification"].dump(1);
  EXPECT_EQ(again["verification"]["present"], 3);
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
