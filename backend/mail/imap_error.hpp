#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace korvanta {

// The kinds of failure of the IMAP session layer.
enum class ImapErrorKind {
  Io,              // socket errors and time-outs
  TlsHandshake,    // the TLS handshake did not complete
  Certificate,     // the handshake stopped at the server's certificate, which did not pass verification
  Tls,             // TLS failures after the handshake
  Bad,             // the server answered BAD
  No,              // the server answered NO
  ConnectionLost,  // end of stream while a response was due
  Parse,           // a response that cannot be read
  InvalidInput,    // a command argument that cannot be sent (CR or LF)
  Limit,           // the server's answer went beyond a bound of the client (client_limits.hpp)
  Stopped,         // the stop request ended a wait for the server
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

// A failure of the session layer in a mail operation: "{context}: {failure}", a refusal of the
// server for NO and BAD, a broken connection for every other kind.
Failure client_failure(const ImapFailure& failure, std::string_view context);

// A failure of a mail operation. Callers act on its kind; what() is the text the page reads
// (failure_text), so that a command that lets it through shows it as it is.
class MailError : public std::runtime_error {
 public:
  explicit MailError(Failure failure);
  explicit MailError(const std::string& text) : MailError(Failure{FailureKind::Other, text}) {}
  MailError(const ImapFailure& failure, std::string_view context) : MailError(client_failure(failure, context)) {}
  const Failure& failure() const { return failure_; }
  bool connection_broken() const { return is_connection_broken(failure_); }

 private:
  Failure failure_;
};

}  // namespace korvanta
