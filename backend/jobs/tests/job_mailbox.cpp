/*
 * Provides the mailbox that the job suites back up and the records they send with it. The first
 * call of dovecot() starts the server and fills its folders, and later calls return the same one,
 * so message counts hold across tests only while no test changes them. account() goes through
 * dovecot(), so asking for the account is enough to have the server running. listed_snapshot()
 * signs in with an account and turns the server's folder list into the result of a check.
 */
#include "job_mailbox.hpp"

#include <cstdlib>
#include <memory>

#include "mail/folder_listing.hpp"
#include "mail/imap_session.hpp"

namespace korvanta::jobtest {
namespace {

// body_bytes bounds the whole message, headers included: lines are added until that size is
// reached, so the result may exceed it by less than one line.
std::string message(const std::string& id, std::size_t body_bytes = 300) {
  std::string m = "From: Sender <sender@example.org>\r\nTo: dana@example.org\r\nSubject: Message " + id +
                  "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\nMessage-ID: <" + id + "@example.org>\r\n\r\n";
  while (m.size() < body_bytes) m += "Lorem ipsum dolor sit amet " + id + ".\r\n";
  return m;
}

std::vector<std::string> messages(const std::string& prefix, int count) {
  std::vector<std::string> out;
  // The index makes the ids distinct, inbox0 to inbox3 for INBOX, and the prefix keeps them apart
  // between folders.
  for (int i = 0; i < count; ++i) out.push_back(message(prefix + std::to_string(i)));
  return out;
}

}  // namespace

testkit::Dovecot& dovecot() {
  static std::unique_ptr<testkit::Dovecot> server = [] {
    testkit::DovecotOptions options;
    options.users = {mail_user("dana")};
    options.special_folders = {{"Drafts", "\\Drafts"}, {"Sent", "\\Sent"},   {"Trash", "\\Trash"},
                               {"Junk", "\\Junk"},     {kAllMail, "\\All"}, {kStarred, "\\Flagged"}};
    auto d = std::make_unique<testkit::Dovecot>(options);
    d->add_messages("dana", "INBOX", messages("inbox", 4));
    d->add_messages("dana", "Sent", messages("sent", 2));
    d->add_messages("dana", "Projects/2024", messages("project", 1));
    d->add_messages("dana", kAllMail, messages("all", 7));
    d->add_messages("dana", kStarred, messages("starred", 1));
    d->add_messages("dana", kBulk, messages("bulk", kBulkMessages));
    // Applies to the whole process and replaces a value that was set outside.
    setenv("SSL_CERT_FILE", d->ca_file().c_str(), 1);
    return d;
  }();
  return *server;
}

testkit::MailUser mail_user(const std::string& name) { return {name, name + "-pw", ""}; }

AccountConfig plain_account(testkit::Dovecot& server, const std::string& name) {
  AccountConfig a;
  a.email = name + "@example.org";
  a.imap_host = "127.0.0.1";
  a.imap_port = server.plain_port();
  a.encryption = Encryption::None;
  a.username = name;
  a.password = mail_user(name).password;
  return a;
}

AccountConfig account() { return plain_account(dovecot(), "dana"); }

PreflightSnapshot listed_snapshot(const AccountConfig& a, std::string destination_key) {
  auto session = open_imap_session(a);
  PreflightSnapshot snapshot{account_key(a), std::move(destination_key), {}};
  for (const auto& folder : list_folders(session)) {
    snapshot.result.folders.push_back(folder.name);
    // The counts stay zero: this listing gives names and kinds and does not open the folders.
    snapshot.result.folder_details.push_back(
        FolderDetail{folder.name, folder.display_name, 0, 0, false, folder.special_use, std::nullopt, std::nullopt});
  }
  logout_session(session);
  return snapshot;
}

Json options_json(const std::vector<std::string>& include_folders) {
  // No selected folders means the whole mailbox, so the two values cannot contradict each other.
  return Json{{"fullMailboxCopy", include_folders.empty()},
              {"preserveFolderStructure", true},
              {"automapCommonFolders", true},
              {"includeFolders", include_folders},
              {"excludeFolders", Json::array()},
              {"dryRun", false},
              {"justFolderSizes", false},
              {"justCreateFolders", false},
              {"skipSpamJunkTrash", false}};
}

}  // namespace korvanta::jobtest
