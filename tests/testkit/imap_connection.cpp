/*
 * Speaks the client side of IMAP over one blocking socket. command() tags and sends a text,
 * stopping at each synchronizing literal, then collects responses until the one with its tag.
 * read_response() puts a response together from line() and take(), which both consume buffer_;
 * fill() alone reads the socket, so bytes that arrive early wait in buffer_ for the next call.
 */
#include "testkit/imap_connection.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "testkit/tcp_listen.hpp"

namespace korvanta::testkit {

namespace {

constexpr std::size_t kNoLiteral = static_cast<std::size_t>(-1);

// The size of the literal a response line ends with ("{22}"), or kNoLiteral.
std::size_t literal_size(const std::string& line) {
  auto open = line.rfind('{');
  // The last test turns away "{}", which has no digits: open is 0 and the size 2.
  if (!line.ends_with('}') || open == std::string::npos || open + 2 >= line.size()) return kNoLiteral;
  std::string digits = line.substr(open + 1, line.size() - open - 2);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return kNoLiteral;
  return std::stoul(digits);
}

}  // namespace

ImapConnection::ImapConnection(std::uint16_t port) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr = ipv4_address("127.0.0.1", port);
  if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd_);
    throw std::runtime_error("the IMAP server on port " + std::to_string(port) + " refused");
  }
  // Reads the greeting, which would otherwise be taken for the first response to the first
  // command.
  line();
}

ImapConnection::~ImapConnection() { close(fd_); }

std::vector<std::string> ImapConnection::command(const std::string& text) {
  std::string tag = "t" + std::to_string(++tag_);
  std::string bytes = tag + " " + text + "\r\n";
  std::vector<std::string> responses;
  // Each synchronizing literal ("{n}" at a line's end) waits for the server's go-ahead.
  std::size_t sent = 0, from = 0;
  // With tag t1, "APPEND x {5}\r\nhello" has its "}" at 14: bytes 0 to 16 are sent, sent becomes
  // 17 and from 22, so the search skips "hello" and a "}\r\n" inside a literal is never taken for
  // a new one.
  for (std::size_t end; (end = bytes.find("}\r\n", from)) != std::string::npos;) {
    std::size_t open = bytes.rfind('{', end);
    from = end + 3;
    // Only digits between the braces count, so "{5+}" is passed over and goes out with the bytes
    // around it.
    if (open == std::string::npos || open < sent || open + 1 == end ||
        bytes.find_first_not_of("0123456789", open + 1) != end)
      continue;
    send(bytes.substr(sent, end + 3 - sent));
    sent = end + 3;
    from = sent + std::stoul(bytes.substr(open + 1, end - open - 1));  // past the literal
    std::string answer = read_response();
    if (!answer.starts_with("+")) {
      responses.push_back(answer);
      // A tagged answer here means the server has ended the command, so the literal is not sent.
      if (answer.starts_with(tag + " ")) return responses;
      throw std::runtime_error("the IMAP server did not take a literal: " + answer);
    }
  }
  send(bytes.substr(sent));
  while (true) {
    responses.push_back(read_response());
    if (responses.back().starts_with(tag + " ")) return responses;
  }
}

void ImapConnection::send(const std::string& bytes) {
  if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("writing to the IMAP server failed");
}

std::string ImapConnection::read_response() {
  std::string last = line(), response = last;
  // After a literal the same response goes on with another line, which may itself end in a
  // literal; only a line without one ends the response.
  for (std::size_t n; (n = literal_size(last)) != kNoLiteral;) {
    std::string literal = take(n);
    last = line();
    response += "\r\n" + literal + last;
  }
  return response;
}

void ImapConnection::fill() {
  char chunk[65536];
  ssize_t n = read(fd_, chunk, sizeof chunk);
  // Zero is the end of the stream and a negative count an error; both throw, so the loops that
  // wait for more bytes can't spin.
  if (n <= 0) throw std::runtime_error("the IMAP server closed the connection");
  buffer_.append(chunk, n);
}

std::string ImapConnection::line() {
  std::size_t at;
  while ((at = buffer_.find("\r\n")) == std::string::npos) fill();
  std::string out = buffer_.substr(0, at);
  buffer_.erase(0, at + 2);
  return out;
}

std::string ImapConnection::take(std::size_t n) {
  while (buffer_.size() < n) fill();
  std::string out = buffer_.substr(0, n);
  buffer_.erase(0, n);
  return out;
}

std::string imap_quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool answered_ok(const std::string& tagged) {
  auto space = tagged.find(' ');
  // "t3 OK done" passes; "t3 NO done" and a text without a space don't.
  return space != std::string::npos && tagged.compare(space + 1, 3, "OK ") == 0;
}

}  // namespace korvanta::testkit
