#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "mail/imap_transport.hpp"
#include "mail/secret_mask.hpp"

namespace korvanta {

// Reads IMAP response lines through an 8192-byte buffer. A line that announces a literal
// ({n} or {n+} before its CRLF) is read together with the literal's bytes and the rest of the line.
class ResponseReader {
 public:
  explicit ResponseReader(ByteStream& stream) : stream_(&stream) {}
  // One line up to and including LF, of any length. Throws ImapFailure (ConnectionLost) at the end.
  std::string read_line();
  // One whole response line with its literals inline.
  std::string read_response_line();

 private:
  void fill();
  ByteStream* stream_;
  std::vector<char> buffer_ = std::vector<char>(8192);
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

// The tagged completion of a command.
struct Completion {
  enum class Status { Ok, No, Bad } status;
  std::string text;  // the server's words after the status, response code included
};

// Reads the status of a tagged line ("a1 OK ...") after its tag; throws ImapFailure (Parse).
Completion parse_completion(std::string_view rest);

// The session layer's client: tags "a1", "a2", ... from 1 on each new client, commands sent one
// at a time, responses collected up to their tagged completion.
class ImapClient {
 public:
  explicit ImapClient(ByteStream& stream) : stream_(&stream), reader_(stream) {}

  // Sends "{tag} {text}\r\n" and returns the raw bytes of everything received before the tagged
  // line (untagged lines with their literals). NO and BAD throw ImapFailure with the server's text.
  std::string command(std::string_view text);

  // AUTHENTICATE XOAUTH2: answers each continuation request with `initial_response` (base64).
  // A server asking for more than `max_continuations` continuations fails the sign-in.
  void authenticate_xoauth2(std::string_view initial_response, int max_continuations);

  // From here on the server's words in this client's failures have the account's secrets masked.
  void mask_secrets(SecretMask mask) { mask_ = std::move(mask); }

  // Reads one line through the client's buffer (the STARTTLS greeting).
  std::string read_line() { return reader_.read_line(); }

 private:
  std::string send(std::string_view text);
  // Collects untagged lines until the line tagged `tag`; continuation requests go to `on_continue`.
  template <typename OnContinue>
  Completion collect(const std::string& tag, std::string* raw, OnContinue on_continue);

  ByteStream* stream_;
  ResponseReader reader_;
  unsigned tag_counter_ = 0;
  SecretMask mask_;
};

// Throws unless the completion is OK: "No Response: {text}" / "Bad Response: {text}", the text
// with the secrets of `mask` masked.
void require_ok(const Completion& completion, const SecretMask& mask);

// An IMAP quoted string: the value in double quotes, backslashes and double quotes escaped.
// A CR or LF throws ImapFailure (InvalidInput) "Invalid character in input: '\r'".
std::string quote_imap_string(std::string_view value);

}  // namespace korvanta
