// Servers that send without end or without measure: each answer ends in an error that names the
// bound it broke, soon, and with the peak resident size of the client's process under 1 GB.
// Each case runs its client in a child process of its own, whose peak (VmHWM) is then the
// client's alone; the scripted server stays in the test process. Then answers that trickle, a
// stop while the server stalls, and the smaller faults of odd answers: a greeting BYE, UIDs no
// message can have, and sizes that add up beyond 64 bits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "mail/connection_check.hpp"
#include "mail/folder_search.hpp"
#include "mail/imap_session.hpp"
#include "mail/mailbox_commands.hpp"
#include "mail/folder_counts.hpp"
#include "mail/rfc822_size.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"

namespace korvanta {
namespace {

using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

constexpr std::uint64_t kPeakBound = 1'000'000'000;  // bytes
constexpr std::size_t kPiece = 64 * 1024;

// What a client did in its child process.
struct Outcome {
  std::string text;  // the answer it reported, or the failure's text
  std::uint64_t peak_bytes = 0;
  double seconds = 0;
};

std::uint64_t peak_resident_bytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

// Runs `client` in a child process that reports its answer, peak and time through a pipe; a
// child that takes longer than a minute is ended (and reports nothing).
Outcome in_child(const std::function<std::string()>& client) {
  int fds[2];
  if (pipe(fds) != 0) return {"no pipe"};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    alarm(60);
    auto start = std::chrono::steady_clock::now();
    std::string text;
    try {
      text = client();
    } catch (const std::exception& e) {
      text = e.what();
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::string report = std::to_string(peak_resident_bytes()) + " " + std::to_string(took.count()) + " " + text;
    ssize_t written = write(fds[1], report.data(), report.size());
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string report;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Outcome outcome;
  std::size_t first = report.find(' '), second = report.find(' ', first + 1);
  if (second == std::string::npos) return {"the child reported nothing (status " + std::to_string(status) + ")"};
  outcome.peak_bytes = std::stoull(report.substr(0, first));
  outcome.seconds = std::stod(report.substr(first + 1, second - first - 1));
  outcome.text = report.substr(second + 1);
  return outcome;
}

// Pieces of `unit` repeated, without end or `count` times in all and then `tail`.
std::function<std::string()> repeated(std::string unit, std::uint64_t count = UINT64_MAX, std::string tail = "") {
  auto left = std::make_shared<std::uint64_t>(count);
  auto tail_left = std::make_shared<std::string>(std::move(tail));
  return [unit = std::move(unit), left, tail_left] {
    std::string piece;
    while (*left > 0 && piece.size() < kPiece) {
      piece += unit;
      --*left;
    }
    if (piece.empty()) piece.swap(*tail_left);
    return piece;
  };
}

// "* 1 EXISTS\r\n" ... "* {count} EXISTS\r\n", then `tail`.
std::function<std::string()> exists_lines(std::uint64_t count, std::string tail) {
  auto next = std::make_shared<std::uint64_t>(1);
  auto tail_left = std::make_shared<std::string>(std::move(tail));
  return [=] {
    std::string piece;
    while (*next <= count && piece.size() < kPiece) piece += "* " + std::to_string((*next)++) + " EXISTS\r\n";
    if (piece.empty()) piece.swap(*tail_left);
    return piece;
  };
}

// A byte every 20 ms for 10 s, then the end of the connection: a client that waited on without its
// deadline fails with another text in place of hanging the test.
FakeReply trickling(std::string first) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  return FakeReply{std::move(first), true, [end]() -> std::string {
                     if (std::chrono::steady_clock::now() > end) return "";
                     std::this_thread::sleep_for(std::chrono::milliseconds(20));
                     return "x";
                   }};
}

// The answer to the command under test (every command but LOGIN and LOGOUT).
using Answer = std::function<FakeReply(const ImapCommand&)>;

FakeImapServer::Handler welcoming_then(Answer answer) {
  return [answer = std::move(answer)](const ImapCommand& c) {
    if (c.verb() == "LOGIN") return FakeReply{tagged(c, "OK welcome")};
    if (c.verb() == "LOGOUT") return FakeReply{"* BYE\r\n" + tagged(c, "OK bye")};
    return answer(c);
  };
}

FakeReply endless(std::string head, std::string unit) { return FakeReply{std::move(head), false, repeated(std::move(unit))}; }

std::string examine_text(ImapSession& s) { return "EXISTS " + std::to_string(examine_mailbox(s, "INBOX").exists); }

std::string fetch_text(ImapSession& s) {
  return std::to_string(fetch_uid_items(s, "1:*", "(UID BODY.PEEK[])").size()) + " messages";
}

// Three bundles asked for at once, their answers read in turn.
std::string fetch_ahead_text(ImapSession& s) {
  std::vector<std::string> tags;
  for (const char* set : {"1:50", "51:100", "101:150"}) tags.push_back(send_uid_fetch(s, set, "(UID BODY.PEEK[])"));
  std::size_t messages = 0;
  for (const std::string& tag : tags) await_uid_fetch(s, tag, [&](FetchedMessage&) { ++messages; });
  return std::to_string(messages) + " messages";
}

std::string search_text(ImapSession& s) { return "UIDs: " + std::to_string(uid_search_checked(s, "ALL").size()); }

FakeReply ok(const ImapCommand& c) { return FakeReply{tagged(c, "OK")}; }

struct HostileCase {
  const char* name;
  FakeReply greeting;
  Answer answer;
  std::function<std::string(ImapSession&)> client;
  std::string expected;  // "{address}" stands for the server's address
  Encryption encryption = Encryption::None;
};

TEST(HostileServer, EveryEndlessOrOversizedAnswerEndsSoonAndSmall) {
  const FakeReply ready{FakeImapServer::kGreeting};
  const std::string big_literal = "{" + std::to_string(kLargestMessage) + "}\r\n";
  const std::string filler(4096, 'x');
  HostileCase cases[] = {
      {"a literal announced beyond the largest message", ready,
       [&](const ImapCommand&) { return endless("* 1 FETCH (UID 1 BODY[] {99999999999}\r\n", filler); }, fetch_text,
       "server literal longer than 256 MiB"},
      {"a literal of the largest size, then no end", ready,
       [&](const ImapCommand&) { return endless("* 1 FETCH (UID 1 BODY[] " + big_literal, filler); }, fetch_text,
       "server line longer than 64 MiB"},
      {"FETCH answers of 64 KiB literals without end", ready,
       [](const ImapCommand&) {
         return endless("", "* 1 FETCH (UID 1 BODY[] {65536}\r\n" + std::string(65536, 'm') + ")\r\n");
       },
       fetch_text, "server response longer than 320 MiB"},
      {"64 KiB literals without end, three FETCHes at once", ready,
       [](const ImapCommand&) {
         return endless("", "* 1 FETCH (UID 1 BODY[] {65536}\r\n" + std::string(65536, 'm') + ")\r\n");
       },
       fetch_ahead_text, "server response longer than 320 MiB"},
      {"a line without end", ready, [&](const ImapCommand&) { return endless("* OK ", filler); }, examine_text,
       "server line longer than 64 MiB"},
      // The first 8192 bytes of a greeting are taken; the rest of its line is passed over within the
      // bound of a line.
      {"a greeting without end", FakeReply{"* OK ", false, repeated("x")}, ok, examine_text,
       "authentication failed: server line longer than 64 MiB"},
      {"a greeting without end before STARTTLS", FakeReply{"* OK ", false, repeated("x")}, ok,
       examine_text, "Failed to read IMAP greeting from {address}: server line longer than 64 MiB", Encryption::StartTls},
      {"a greeting of 10,000 bytes", FakeReply{"* OK " + std::string(9993, 'x') + "\r\n"}, ok,
       examine_text, "EXISTS 0"},
      {"10,000,000 EXISTS lines", ready,
       [](const ImapCommand& c) { return FakeReply{"", false, exists_lines(10'000'000, tagged(c, "OK done"))}; },
       examine_text, "EXISTS 10000000"},
      {"a SEARCH answer of 30,000,000 numbers", ready,
       [](const ImapCommand& c) {
         std::string thousand_ones;
         for (int i = 0; i < 1000; ++i) thousand_ones += " 1";
         return FakeReply{"* SEARCH", false, repeated(thousand_ones, 30'000, "\r\n" + tagged(c, "OK"))};
       },
       search_text, "UIDs: 1"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeImapServer server(c.greeting, welcoming_then(c.answer));
    AccountConfig account = mailtest::local_account(server.port(), c.encryption);
    Outcome outcome = in_child([&] {
      ImapSession session = open_imap_session(account);
      return c.client(session);
    });
    std::string expected = c.expected;
    if (auto at = expected.find("{address}"); at != std::string::npos)
      expected.replace(at, 9, "127.0.0.1:" + std::to_string(server.port()));
    // The size bound's own words: each case ends on its bound, not on the 10-minute answer deadline.
    EXPECT_EQ(outcome.text, expected);
    EXPECT_LT(outcome.peak_bytes, kPeakBound);
    std::printf("%-50s peak %6.1f MB in %5.2f s\n", c.name, outcome.peak_bytes / 1e6, outcome.seconds);
  }
}

TEST(HostileServer, ALiteralAnnouncedButNeverSentCostsNoMemoryOfItsSize) {
  const std::string announced = "* 1 FETCH (UID 1 BODY[] {" + std::to_string(kLargestMessage) + "}\r\nabc";
  FakeImapServer server(FakeReply{FakeImapServer::kGreeting},
                        welcoming_then([&](const ImapCommand&) { return FakeReply{announced, true}; }));
  AccountConfig account = mailtest::local_account(server.port(), Encryption::None);
  Outcome outcome = in_child([&] {
    ImapSession session = open_imap_session(account);
    return fetch_text(session);
  });
  EXPECT_EQ(outcome.text, "Connection Lost");
  EXPECT_LT(outcome.peak_bytes, kLargestMessage / 4);
  std::printf("peak %.1f MB in %.2f s\n", outcome.peak_bytes / 1e6, outcome.seconds);
}

template <typename Call>
std::string failure_of(Call call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no failure";
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(HostileServer, AnAnswerThatTricklesMeetsItsDeadline) {
  SessionControls controls;
  controls.response_deadline = std::chrono::milliseconds(500);
  FakeImapServer slow(FakeImapServer::kGreeting,
                      welcoming_then([](const ImapCommand&) { return trickling("* OK "); }));
  ImapSession session = open_imap_session(mailtest::local_account(slow.port()), controls);
  auto start = std::chrono::steady_clock::now();
  // The answer trickles on without end: that it fails at all shows the deadline is the whole answer's.
  EXPECT_EQ(failure_of([&] { examine_mailbox(session, "INBOX"); }), "server answer not complete within 500 ms");
  EXPECT_GE(seconds_since(start), 0.5);
  EXPECT_LT(seconds_since(start), 5.0);

  FakeImapServer slow_greeting(trickling("* OK "), ok);
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(failure_of([&] { open_imap_session(mailtest::local_account(slow_greeting.port()), controls); }),
            "Failed to read IMAP greeting from 127.0.0.1:" + std::to_string(slow_greeting.port()) +
                ": server answer not complete within 500 ms");
  EXPECT_GE(seconds_since(start), 0.5);
  EXPECT_LT(seconds_since(start), 5.0);
  EXPECT_TRUE(slow_greeting.lines_received().empty());
}

TEST(HostileServer, AStopEndsAStalledReadAndOpensNothingMore) {
  auto stop = std::make_shared<std::atomic<bool>>(false);
  FakeImapServer stalled(FakeImapServer::kGreeting, welcoming_then([](const ImapCommand&) {
                           return FakeReply{"* 1 FETCH (UID 1 BODY[] {1000}\r\n0123456789"};  // and no more
                         }));
  AccountConfig account = mailtest::local_account(stalled.port());
  // An answer deadline of 20 s ends the stall with another text, and the test with it, should the
  // stop not end it.
  ImapSession session = open_imap_session(account, SessionControls{stop, std::chrono::seconds(20)});
  std::thread stopper([stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop->store(true);
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(failure_of([&] { fetch_text(session); }), kStoppedText);
  stopper.join();
  EXPECT_GE(seconds_since(start), 0.3);
  EXPECT_LT(seconds_since(start), 5.0);  // soon after the stop

  EXPECT_EQ(failure_of([&] { open_imap_session(account, SessionControls{stop}); }), kStoppedText);
  EXPECT_EQ(stalled.connections(), 1);
}

std::string check_text(const AccountConfig& account) {
  ConnectionCheckResult result = check_connection_blocking(account);
  return (result.ok ? "ok: " : "failed: ") + result.message;
}

std::string joined(const std::vector<std::uint32_t>& uids) {
  std::string out;
  for (auto uid : uids) out += (out.empty() ? "" : ",") + std::to_string(uid);
  return out;
}

// EXAMINE reports UIDNEXT 10; SEARCH answers UIDs no message of the folder can have.
FakeReply bogus_uids(const ImapCommand& c) {
  if (c.verb() == "EXAMINE") return {"* 5 EXISTS\r\n* OK [UIDNEXT 10] next\r\n" + tagged(c, "OK")};
  if (c.verb() == "UID SEARCH") return {"* SEARCH 0 3 9 10 11 4294967295\r\n" + tagged(c, "OK")};
  return ok(c);
}

// Three messages, two of which announce the largest size there is.
FakeReply huge_sizes(const ImapCommand& c) {
  if (c.verb() == "EXAMINE") return {"* 3 EXISTS\r\n" + tagged(c, "OK")};
  if (c.verb() == "FETCH")
    return {"* 1 FETCH (RFC822.SIZE 18446744073709551615)\r\n* 2 FETCH (RFC822.SIZE 18446744073709551615)\r\n" +
            tagged(c, "OK")};
  return ok(c);
}

struct SmallFaultCase {
  const char* name;
  FakeReply greeting;
  FakeImapServer::Handler handler;
  std::function<std::string(const AccountConfig&)> client;
  std::string expected;  // "{address}" stands for the server's address
  Encryption encryption = Encryption::None;
};

TEST(HostileServer, SmallerFaults) {
  const FakeReply ready{FakeImapServer::kGreeting};
  const FakeReply bye{"* BYE Too many connections from your address\r\n"};
  const std::string refused =
      "failed: Failed to read IMAP greeting from {address}: the server ended the session: Too many connections from "
      "your address";
  SmallFaultCase cases[] = {
      {"a greeting BYE fails the connection test", bye, welcoming_then(ok), check_text, refused},
      {"so does a greeting BYE before STARTTLS", bye, welcoming_then(ok), check_text, refused, Encryption::StartTls},
      {"SEARCH UIDs of 0 and above UIDNEXT are dropped", ready, welcoming_then(bogus_uids),
       [](const AccountConfig& a) {
         ImapSession s = open_imap_session(a);
         return joined(examine_and_search(s, "INBOX", "").uids) + " counted " +
                std::to_string(count_folder_messages(s, "INBOX", "SEEN").value_or(0));
       },
       "3,9,10 counted 3"},
      {"the sum of sizes stops at the largest value", ready, welcoming_then(huge_sizes),
       [](const AccountConfig& a) {
         ImapSession s = open_imap_session(a);
         SizeEstimate e = examine_folder(s, "INBOX");
         return std::to_string(e.messages) + " messages, " + std::to_string(e.bytes) + " bytes";
       },
       "3 messages, 18446744073709551615 bytes"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeImapServer server(c.greeting, c.handler);
    std::string expected = c.expected;
    if (auto at = expected.find("{address}"); at != std::string::npos)
      expected.replace(at, 9, "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(c.client(mailtest::local_account(server.port(), c.encryption)), expected);
  }
  EXPECT_EQ(parse_rfc822_size("* 1 FETCH (RFC822.SIZE 18446744073709551615)\r\n* 2 FETCH (RFC822.SIZE 2)\r\n").bytes,
            UINT64_MAX);
}

}  // namespace
}  // namespace korvanta
