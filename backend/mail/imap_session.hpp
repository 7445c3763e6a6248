#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/account_config.hpp"
#include "mail/imap_client.hpp"
#include "mail/imap_error.hpp"
#include "mail/imap_transport.hpp"
#include "mail/stop_token.hpp"

namespace korvanta {

// What the opener of a session gives it besides the account.
struct SessionControls {
  // The stop request: it ends every wait for the server, and no session opens once it is set.
  StopToken stop;
  // The time the greeting and each command's answer may take as a whole.
  std::chrono::milliseconds response_deadline = kResponseDeadline;
};

class ImapSession;
ImapSession open_imap_session(const AccountConfig& account, const SessionControls& controls = {});

// An open, signed-in IMAP connection (plain or TLS). It belongs to the thread that opened it;
// destroying it closes the connection without LOGOUT. The client never reconnects by itself.
class ImapSession {
 public:
  ImapSession(std::unique_ptr<ByteStream> stream, std::chrono::milliseconds response_deadline)
      : stream_(std::move(stream)), client_(std::make_unique<ImapClient>(*stream_, response_deadline)) {}

  // Sends one command (without tag and line end) and hands each untagged response of its answer
  // to `sink` as it arrives. Throws ImapFailure; NO and BAD are refusals (`is_refusal()`).
  void run_command(std::string_view command, const UntaggedSink& sink = {}) { client_->command(command, sink); }

  // Sends the commands at once and reads their answers (ImapClient::pipeline): per command none
  // for OK, else the refusal run_command would throw.
  std::vector<std::optional<ImapFailure>> run_pipelined(const std::vector<PipelinedCommand>& commands) {
    return client_->pipeline(commands);
  }

  // A command sent now whose answer is read later (ImapClient::send_ahead and await_answer).
  std::string send_ahead(std::string_view command) { return client_->send_ahead(command); }
  std::optional<ImapFailure> await_answer(const std::string& tag, const UntaggedSink& sink) {
    return client_->await_answer(tag, sink);
  }

 private:
  friend ImapSession open_imap_session(const AccountConfig& account, const SessionControls& controls);
  ImapClient& client() { return *client_; }

  std::unique_ptr<ByteStream> stream_;
  std::unique_ptr<ImapClient> client_;
};

// Connects, secures, reads the greeting, sends ID where due and signs in. Throws MailError: TlsFailed
// told in "TLS init failed: {}", "TLS handshake failed with {}: {}" or "STARTTLS upgrade failed: {}"
// (CertificateRejected when the handshake stopped at the certificate); Unreachable told in
// "connection timed out: ...", "connection refused: ..." or "Failed to read IMAP greeting from {}: {}"
// (also for a greeting that is BYE); AuthenticationFailed told in "authentication failed: {}"; else
// "OAuth2 selected but no access token provided"; once the stop is requested, kStoppedText without connecting. In every failure of the session the server's words have the account's secrets
// masked (SecretMask).
ImapSession open_imap_session(const AccountConfig& account, const SessionControls& controls);

// Sends LOGOUT and reads its completion; throws MailError "Logout failed: {}".
void logout_session(ImapSession& session);

// logout_session with its failure ignored: for a session whose work is done or given up, where
// how the server ends it changes nothing.
void logout_quietly(ImapSession& session);

// Refuses a search text with a character below U+0020 or from U+007F to U+009F: InvalidInput
// "Refused a search query with a control character (U+XXXX)." for the first of them.
Expected<void> check_no_control_chars(std::string_view text);

// Whether the host gets the IMAP ID command regardless of its greeting.
bool host_needs_id(std::string_view host);

// Whether a greeting line announces the ID capability (a word "ID").
bool greeting_offers_id(std::string_view greeting);

// The ID command the client sends, with its CRLF.
extern const std::string_view kIdCommand;

}  // namespace korvanta
