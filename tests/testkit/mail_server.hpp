#pragma once
// The Dovecot the mail suites share: two users (bob's password holds a double quote and a
// backslash), alice with an XOAUTH2 token, special-use folders, a folder with a non-ASCII name,
// and a seeded corpus whose attachment verdicts are known.
#include <string>
#include <vector>

#include "mail/account_config.hpp"
#include "testkit/dovecot.hpp"

namespace korvanta::mailtest {

inline const char* kAlicePassword = "secret";
inline const char* kAliceToken = "tok-alice-7f3a";
inline const char* kBobPassword = "pa\"ss\\word";

// One seeded message of alice's INBOX and whether it has a real attachment.
struct CorpusMessage {
  std::string message_id;
  bool has_attachment;
  std::string raw;
};
const std::vector<CorpusMessage>& inbox_corpus();

// Folder -> number of messages seeded there (besides the INBOX corpus).
inline const char* kNonAsciiFolder = "Entwürfe";   // listed as "Entw&APw-rfe"
inline const char* kNonAsciiFolderImap = "Entw&APw-rfe";

// Starts the server once per test program, seeds alice's mailbox and trusts the CA through
// SSL_CERT_FILE.
testkit::Dovecot& dovecot();

// An account of the user on the shared server with the given security.
AccountConfig account(const std::string& user, const std::string& password, Encryption encryption);
AccountConfig alice(Encryption encryption = Encryption::None);
// A password account on 127.0.0.1:port (for the fake server), plain text unless told.
AccountConfig local_account(std::uint16_t port, Encryption encryption = Encryption::None);

// Fails the current test if any of the commands could change a mailbox.
void expect_only_read_commands(const std::vector<std::string>& commands);

// A message with the given Message-ID and MIME body (headers and body after the blank line).
std::string message(const std::string& message_id, const std::string& mime_headers_and_body,
                    const std::string& subject = "Test message");

}  // namespace korvanta::mailtest
