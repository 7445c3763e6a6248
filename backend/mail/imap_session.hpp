#pragma once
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

namespace korvanta {

class ImapSession;
ImapSession open_imap_session(const AccountConfig& account);

// An open, signed-in IMAP connection (plain or TLS). It belongs to the thread that opened it;
// destroying it closes the connection without LOGOUT. The client never reconnects by itself.
class ImapSession {
 public:
  explicit ImapSession(std::unique_ptr<ByteStream> stream)
      : stream_(std::move(stream)), client_(std::make_unique<ImapClient>(*stream_)) {}

  // Sends one command (without tag and line end) and returns the raw untagged bytes of its
  // response. Throws ImapFailure; NO and BAD are refusals (`is_refusal()`).
  std::string run_raw_command(std::string_view command) { return client_->command(command); }

 private:
  friend ImapSession open_imap_session(const AccountConfig& account);
  ImapClient& client() { return *client_; }

  std::unique_ptr<ByteStream> stream_;
  std::unique_ptr<ImapClient> client_;
};

// Connects, secures, reads the greeting, sends ID where due and signs in. Throws MailError with
// the texts "TLS init failed: {}", "connection timed out: ...", "connection refused: ...",
// "TLS handshake failed with {}: {}", "Failed to read IMAP greeting from {}: {}",
// "STARTTLS upgrade failed: {}", "OAuth2 selected but no access token provided",
// "authentication failed: {}". In every failure of the session the server's words have the
// account's secrets masked (SecretMask).
ImapSession open_imap_session(const AccountConfig& account);

// Sends LOGOUT and reads its completion; throws MailError "Logout failed: {}".
void logout_session(ImapSession& session);

// logout_session with its failure ignored: for a session whose work is done or given up, where
// how the server ends it changes nothing.
void logout_quietly(ImapSession& session);

// The IMAP sequence set of ascending UIDs: runs as first:last, joined by commas.
std::string uid_set_string(const std::vector<std::uint32_t>& uids);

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
