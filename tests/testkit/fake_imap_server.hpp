#pragma once
// A scripted IMAP server on 127.0.0.1 for what a real server will not do: odd answers, broken
// connections, greetings without end, Gmail's extensions. Every connection gets the greeting,
// then each line the client sends goes to the handler, whose reply is sent back as it is; after
// take_literals(), each command with its literals.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvanta::testkit {

// One line from the client: "a3 UID FETCH 1:5 (UID BODYSTRUCTURE)" gives the tag "a3" and the
// text "UID FETCH 1:5 (UID BODYSTRUCTURE)". A line without a blank (an AUTHENTICATE answer) has
// an empty text and the whole line as its tag.
struct ImapCommand {
  std::string tag;
  std::string text;
  int connection = 0;  // 0 for the first connection, 1 for the next, ...
  // The literals the command carried, in order, where the server takes them (take_literals); the text keeps each as "{n}" or "{n+}" and goes on
  // with the line after it ("APPEND \"INBOX\" () {310+}").
  std::vector<std::string> literals = {};
  // The command's verb in capitals, with "UID " kept in front ("UID FETCH", "EXAMINE").
  std::string verb() const;
};

struct FakeReply {
  std::string bytes;   // sent as they are (CRLF included)
  bool close = false;  // close the connection after sending
  // Called after `bytes` are sent, again and again, each piece it gives sent in turn, until it
  // gives an empty piece or the client has gone: answers without end, or that trickle.
  std::function<std::string()> more = nullptr;
};

// "{tag} OK {text}\r\n", and the like.
std::string tagged(const ImapCommand& command, const std::string& status_and_text);

class FakeImapServer {
 public:
  using Handler = std::function<FakeReply(const ImapCommand&)>;

  // `greeting` is sent first on every connection, byte for byte; with `close_after_greeting`
  // the connection is closed right after it.
  FakeImapServer(std::string greeting, Handler handler, bool close_after_greeting = false);
  // A greeting sent like a reply (each connection has its own copy of `more`).
  FakeImapServer(FakeReply greeting, Handler handler);
  ~FakeImapServer();
  FakeImapServer(const FakeImapServer&) = delete;
  FakeImapServer& operator=(const FakeImapServer&) = delete;

  std::uint16_t port() const { return port_; }
  // From now on a line that ends with a literal's size is no command of its own: "{n}" gets the
  // go-ahead, "{n+}" none, and the literal and the lines after it go with the command.
  void take_literals() { takes_literals_ = true; }
  // The greeting of the connections from now on, and their reply to each "{n}" in place of
  // "+ go ahead\r\n" (one made for each literal).
  void greet_with(FakeReply greeting);
  void go_ahead_with(std::function<FakeReply()> go_ahead);
  // A literal of at least `bytes` gets its go-ahead where it asks for one, and then the connection
  // reads nothing more until the server stops: a peer that stops reading.
  void stop_reading_at_literal(std::size_t bytes) { stop_reading_at_ = bytes; }
  // The connections from now on read no faster than this: a slow link towards the server.
  void read_at_most(std::uint64_t bytes_per_second) { read_rate_ = bytes_per_second; }
  // Every line received, in order ("tag text"), over all connections.
  std::vector<std::string> lines_received() const;
  // The texts of the commands received (without tags), over all connections.
  std::vector<std::string> commands_received() const;
  int connections() const;

  static constexpr const char* kGreeting = "* OK [CAPABILITY IMAP4rev1] Fake server ready\r\n";

 private:
  void accept_loop();
  void serve(int fd, int index);
  void wait_until_stopping() const;

  FakeReply greeting_;
  std::function<FakeReply()> go_ahead_;
  Handler handler_;
  int listen_fd_ = -1;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> commands_;
  std::vector<int> client_fds_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
  bool stopping_ = false;
  std::atomic<bool> takes_literals_ = false;
  std::atomic<std::size_t> stop_reading_at_ = 0;
  std::atomic<std::uint64_t> read_rate_ = 0;
};

}  // namespace korvanta::testkit
