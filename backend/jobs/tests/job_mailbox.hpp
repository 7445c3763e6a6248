#pragma once
// The Dovecot the job suites share: one account with ordinary folders, a folder of many messages
// for runs that must still be going when they are stopped, and folders marked "all" and "flagged".
#include <string>
#include <vector>

#include "common/json.hpp"
#include "mail/account_config.hpp"
#include "preflight/preflight_snapshot.hpp"
#include "testkit/dovecot.hpp"

namespace korvanta::jobtest {

inline const char* kAllMail = "All Mail";  // special use "all"
inline const char* kStarred = "Starred";   // special use "flagged"
inline const char* kBulk = "Bulk";         // kBulkMessages messages
inline constexpr int kBulkMessages = 3000;

// INBOX 4, Sent 2, Projects/2024 1, All Mail 7, Starred 1, Bulk kBulkMessages; Drafts, Trash and
// Junk empty. Started once per test program; SSL_CERT_FILE trusts its CA.
testkit::Dovecot& dovecot();

// A user of a test server, signing in with "<name>-pw".
testkit::MailUser mail_user(const std::string& name);

// The account of mail_user(name) on the server, plain text, as "<name>@example.org".
AccountConfig plain_account(testkit::Dovecot& server, const std::string& name);

// The account on the shared server, plain text.
AccountConfig account();

// What a pre-flight check of the account records: its key, the given destination key and the folders
// as the server lists them, with their special-use kinds.
PreflightSnapshot listed_snapshot(const AccountConfig& account, std::string destination_key = "");

// Job options as the page sends them, with the given selected folders.
Json options_json(const std::vector<std::string>& include_folders = {});

}  // namespace korvanta::jobtest
