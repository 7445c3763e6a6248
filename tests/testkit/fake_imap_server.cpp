/*
 * Listens on a loopback port, where an accept thread gives each connection a thread of its own.
 * That thread sends the greeting, then repeats one cycle: cut a line from the received bytes,
 * gather the literals it announces, record the command, send what the handler returns. One mutex
 * guards the records, the greeting, the go-ahead, the open sockets and the stopping flag. The
 * handler runs outside that mutex, so connections may call it at the same time. Destruction shuts
 * the sockets down to wake blocked threads before joining them.
 */
#include "testkit/fake_imap_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <chrono>
#include <optional>
#include <utility>
#include <stdexcept>

namespace korvanta::testkit {

namespace {

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// False when the client has gone.
bool send_all(int fd, const std::string& bytes) {
  // send may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL makes a
  // vanished client an error here instead of a SIGPIPE that would end the test process.
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Sends the reply and what its `more` gives; false when the connection is to end.
bool send_reply(int fd, const FakeReply& reply) {
  if (!send_all(fd, reply.bytes)) return false;
  if (reply.more)
    for (std::string piece = reply.more(); !piece.empty(); piece = reply.more())
      if (!send_all(fd, piece)) return false;
  return !reply.close;
}

}  // namespace

std::string ImapCommand::verb() const {
  // "uid fetch 1:5 (FLAGS)" becomes capitals, the search from position 4 finds the blank at 9, and
  // the result is "UID FETCH". Without a blank, end is npos and the whole text is the verb.
  std::string t = upper(text);
  std::size_t end = t.find(' ');
  if (t.starts_with("UID ")) end = t.find(' ', 4);
  return t.substr(0, end);
}

std::string tagged(const ImapCommand& command, const std::string& status_and_text) {
  return command.tag + " " + status_and_text + "\r\n";
}

FakeImapServer::FakeImapServer(std::string greeting, Handler handler, bool close_after_greeting)
    : FakeImapServer(FakeReply{std::move(greeting), close_after_greeting}, std::move(handler)) {}

FakeImapServer::FakeImapServer(FakeReply greeting, Handler handler)
    : greeting_(std::move(greeting)), handler_(std::move(handler)) {
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the system picks a free one; getsockname reads it back below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_fd_, 16) != 0)
    throw std::runtime_error("fake IMAP server cannot listen");
  socklen_t len = sizeof addr;
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, as the loop uses the listening socket at once.
  acceptor_ = std::thread([this] { accept_loop(); });
}

FakeImapServer::~FakeImapServer() {
  {
    // Under the lock each accepted socket is either in the list already and shut down here, or
    // accept_loop sees stopping_ and closes it.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (int fd : client_fds_) shutdown(fd, SHUT_RDWR);
  }
  shutdown(listen_fd_, SHUT_RDWR);
  // The listening socket is closed only after this join, so accept_loop cannot meet a reused
  // descriptor number.
  acceptor_.join();
  close(listen_fd_);
  // Joined without the lock, which serve needs to finish. The acceptor has ended, so the list no
  // longer grows.
  for (auto& t : threads_) t.join();
}

void FakeImapServer::accept_loop() {
  for (int index = 0;; ++index) {
    int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    std::lock_guard lock(mutex_);
    if (stopping_) {
      close(fd);
      return;
    }
    // Recorded before its thread starts and under the lock that serve takes to remove it, so the
    // removal cannot come first.
    client_fds_.push_back(fd);
    threads_.emplace_back([this, fd, index] { serve(fd, index); });
  }
}

namespace {

// What a connection has read, for a rate it keeps to (0: none).
struct Pace {
  std::uint64_t bytes_per_second = 0;
  std::uint64_t got = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// Reads from the client until `pending` holds `n` bytes, no faster than the pace; false when the
// client has gone.
bool receive_until(int fd, std::string& pending, std::size_t n, Pace& pace) {
  // A read may bring more than `n` bytes; the surplus stays in `pending` for the next line or
  // literal.
  char buf[65536];
  while (pending.size() < n) {
    ssize_t got = recv(fd, buf, sizeof buf, 0);
    if (got <= 0) return false;
    pending.append(buf, static_cast<std::size_t>(got));
    pace.got += static_cast<std::uint64_t>(got);
    // The deadline counts from the start of the connection's reading, not from the last read:
    // 65536 bytes at 32768 a second wait until 2 s after the start.
    if (pace.bytes_per_second)
      std::this_thread::sleep_until(pace.start + std::chrono::microseconds(pace.got * 1'000'000 / pace.bytes_per_second));
  }
  return true;
}

// The size of the literal the line announces at its end, and whether it is "{n+}".
std::optional<std::pair<std::size_t, bool>> announced_literal(const std::string& line) {
  if (!line.ends_with('}')) return std::nullopt;
  std::size_t open = line.rfind('{');
  if (open == std::string::npos) return std::nullopt;
  // For a line ending in "{310+}" this cuts out "310+", which gives 310 and true.
  std::string digits = line.substr(open + 1, line.size() - open - 2);
  bool plus = digits.ends_with('+');
  if (plus) digits.pop_back();
  // At most nine digits keep stoul within range; "{}" and "{+}" announce nothing.
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return std::nullopt;
  return std::pair{static_cast<std::size_t>(std::stoul(digits)), plus};
}

// One line from `pending`, without its CRLF; none when the client has gone.
std::optional<std::string> next_line(int fd, std::string& pending, Pace& pace) {
  std::size_t lf;
  // Asking for one byte more than is held means at least one further read. What follows the line
  // feed stays in `pending`, so commands sent together are handled one by one.
  while ((lf = pending.find('\n')) == std::string::npos)
    if (!receive_until(fd, pending, pending.size() + 1, pace)) return std::nullopt;
  std::string line = pending.substr(0, lf);
  pending.erase(0, lf + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Ends the connection after what was sent: the client reads every reply, then the end. What it
// sent meanwhile is read and dropped (for at most 2 s), as a close with unread input would reset
// the connection and could take the last replies with it.
void end_politely(int fd) {
  shutdown(fd, SHUT_WR);
  // The timeout ends the wait for a silent client, the clock in the loop the wait for one that
  // keeps sending.
  timeval wait{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char dropped[4096];
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until && recv(fd, dropped, sizeof dropped, 0) > 0) {
  }
  shutdown(fd, SHUT_RD);
}

}  // namespace

void FakeImapServer::greet_with(FakeReply greeting) {
  std::lock_guard lock(mutex_);
  greeting_ = std::move(greeting);
}

void FakeImapServer::go_ahead_with(std::function<FakeReply()> go_ahead) {
  std::lock_guard lock(mutex_);
  go_ahead_ = std::move(go_ahead);
}

void FakeImapServer::serve(int fd, int index) {
  FakeReply greeting;
  std::function<FakeReply()> go_ahead;
  {
    // Copied so that nothing is sent under the lock; a later greet_with or go_ahead_with leaves
    // this connection as it is.
    std::lock_guard lock(mutex_);
    greeting = greeting_;
    go_ahead = go_ahead_;
  }
  bool open = send_reply(fd, greeting);
  std::string pending;
  Pace pace{.bytes_per_second = read_rate_};
  while (open) {
    auto line = next_line(fd, pending, pace);
    if (!line) break;
    ImapCommand command;
    // `line` is the newest piece, the one checked for a literal, while `whole` grows into the full
    // command without the literals' bytes.
    std::string whole = *line;
    while (takes_literals_) {
      const auto literal = announced_literal(*line);
      if (!literal) break;
      const auto [size, plus] = *literal;
      if (!plus && !send_reply(fd, go_ahead ? go_ahead() : FakeReply{"+ go ahead\r\n"})) break;
      // 0 switches this off. The reset line makes the check after the loop end the connection once
      // the server stops.
      if (stop_reading_at_ && size >= stop_reading_at_) {
        wait_until_stopping();
        line.reset();
        break;
      }
      if (!receive_until(fd, pending, size, pace)) break;
      command.literals.push_back(pending.substr(0, size));
      pending.erase(0, size);
      line = next_line(fd, pending, pace);
      if (!line) break;
      whole += *line;
    }
    if (!line) break;
    // A line without a blank becomes the tag alone, so it shows in lines_received() but not in
    // commands_received().
    std::size_t sp = whole.find(' ');
    command.tag = whole.substr(0, sp);
    command.text = sp == std::string::npos ? "" : whole.substr(sp + 1);
    command.connection = index;
    {
      std::lock_guard lock(mutex_);
      lines_.push_back(whole);
      if (!command.text.empty()) commands_.push_back(command.text);
    }
    open = send_reply(fd, handler_(command));
  }
  // Done before taking the lock, as it can wait for the client.
  end_politely(fd);
  std::lock_guard lock(mutex_);
  // Removal and close share one lock, so the destructor cannot shut down a descriptor number that
  // has since been reused.
  client_fds_.erase(std::remove(client_fds_.begin(), client_fds_.end(), fd), client_fds_.end());
  close(fd);
}

void FakeImapServer::wait_until_stopping() const {
  for (;;) {
    {
      // The lock is released before each sleep, or the destructor could never set the flag.
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<std::string> FakeImapServer::lines_received() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> FakeImapServer::commands_received() const {
  std::lock_guard lock(mutex_);
  return commands_;
}

int FakeImapServer::connections() const {
  std::lock_guard lock(mutex_);
  // Threads stay in the list after their connection ends, so this counts every connection taken so
  // far.
  return static_cast<int>(threads_.size());
}

}  // namespace korvanta::testkit
