#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvanta {

// The kinds of failure of the IMAP session layer.
enum class ImapErrorKind {
  Io,              // socket errors and time-outs
  TlsHandshake,    // the TLS handshake did not complete
  Tls,             // TLS failures after the handshake
  Bad,             // the server answered BAD
  No,              // the server answered NO
  ConnectionLost,  // end of stream while a response was due
  Parse,           // a response that cannot be read
  InvalidInput,    // a command argument that cannot be sent (CR or LF)
};

// A failure of the session layer. Its text is what users see, e.g. "No Response: [ALERT] ...".
class ImapFailure : public std::runtime_error {
 public:
  ImapFailure(ImapErrorKind kind, const std::string& text) : std::runtime_error(text), kind_(kind) {}
  ImapErrorKind kind() const { return kind_; }
  // A NO or BAD answer of the server, after which the connection is still usable.
  bool is_refusal() const { return kind_ == ImapErrorKind::No || kind_ == ImapErrorKind::Bad; }

 private:
  ImapErrorKind kind_;
};

// A failure of a mail operation, with its final text for the user or the log. Texts that begin
// with "connection broken: " mean that the session can no longer be used.
class MailError : public std::runtime_error {
 public:
  explicit MailError(const std::string& text) : std::runtime_error(text) {}
  bool connection_broken() const;
};

inline constexpr std::string_view kConnectionBroken = "connection broken: ";

// "{context}: {failure}" for a NO or BAD answer; "connection broken: {context}: {failure}" otherwise.
std::string imap_error_text(const ImapFailure& failure, std::string_view context);

}  // namespace korvanta
