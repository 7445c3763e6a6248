#pragma once
// The Dovecot the mail suites share: two users, special-use folders, a folder with a non-ASCII
// name and a small seeded corpus. Accounts for it come from `account()`.
#include <memory>
#include <string>

#include "mail/account_config.hpp"
#include "testkit/dovecot.hpp"

namespace korvanta::mailtest {

inline const char* kAlicePassword = "secret";
inline const char* kAliceToken = "tok-alice-7f3a";
inline const char* kBobPassword = "pa\"ss\\word";  // a double quote and a backslash

// Starts the server once per test program and trusts its CA through SSL_CERT_FILE.
testkit::Dovecot& dovecot();

// An account of the user on the shared server with the given security.
AccountConfig account(const std::string& user, const std::string& password, Encryption encryption);

// Fails the current test if any command received by the server so far could change a mailbox.
void expect_only_read_commands(const std::vector<std::string>& commands);

}  // namespace korvanta::mailtest
