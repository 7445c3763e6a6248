#pragma once
// A blocking plain-text IMAP connection to 127.0.0.1 for the test kit's servers: sends tagged
// commands and reads their whole answers, literals inline.
#include <cstdint>
#include <string>
#include <vector>

namespace korvanta::testkit {

class ImapConnection {
 public:
  // Connects and reads the greeting; throws std::runtime_error when refused.
  explicit ImapConnection(std::uint16_t port);
  ~ImapConnection();
  ImapConnection(const ImapConnection&) = delete;
  ImapConnection& operator=(const ImapConnection&) = delete;

  // Sends the command (without tag; a literal "{n}" waits for the server's go-ahead, "{n+}" does
  // not) and gives every answer up to and with the tagged one, each as text with its literals
  // inline; throws when the server ends the connection.
  std::vector<std::string> command(const std::string& text);

 private:
  void send(const std::string& bytes);
  std::string read_response();
  void fill();
  std::string line();
  std::string take(std::size_t n);

  int fd_ = -1;
  unsigned tag_ = 0;
  std::string buffer_;
};

// The text as an IMAP quoted string.
std::string imap_quoted(const std::string& text);

// Whether a tagged answer of ImapConnection::command is OK.
bool answered_ok(const std::string& tagged);

}  // namespace korvanta::testkit
