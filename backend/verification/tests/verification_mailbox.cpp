/*
 * Provides the mail server, messages, accounts and job settings that the verification tests share.
 * The server starts on the first call of dovecot(), is filled in that same call and then lives
 * until the program ends. account() asks that server for its port, so building an account or a
 * backup job is enough to start it. RecordingLink gathers what a run reports, for a test to
 * examine afterwards.
 */
#include "verification_mailbox.hpp"

#include <fmt/format.h>

#include <memory>

namespace korvanta::verifytest {

// The id goes into subject, Message-ID and greeting, so equal ids give equal messages even in
// different mailboxes. The extra body follows the greeting unchanged and must bring its own line
// ends.
std::string message(const std::string& id, const std::string& extra_body) {
  return "From: Sender <sender@example.org>\r\nTo: erin@example.org\r\nSubject: Message " + id +
         "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\nMessage-ID: <" + id + "@example.org>\r\n\r\nHello " + id +
         ".\r\n" + extra_body;
}

namespace {

// One message per Date header a separator line cannot carry as it stands, and two it can.
std::vector<std::string> dated_messages() {
  std::vector<std::string> out;
  int n = 0;
  // The list type is spelled out because the nullptr among the string literals would keep the
  // compiler from deducing one element type.
  for (const char* date : std::initializer_list<const char*>{"Thu, 22 Aug 0102 12:07:35 +0800", "Mon, 1 Mar 49 10:00:00 +0000", "Wed, 1 Mar 50 10:00:00 +0000",
                           "1 Jan 99999 10:00:00 +0000", "Wed, 31 Dec 1969 23:59:59 -0100", "30 Feb 2024 10:00:00 +0000",
                           nullptr, "?? 12:99 tomorrow"}) {
    // A null date leaves the header out altogether, as in the seventh message; the garbage date of
    // the eighth still gets a Date line.
    std::string header = date ? std::string("Date: ") + date + "\r\n" : "", number = std::to_string(++n);
    out.push_back("From: d@example.org\r\nSubject: dated " + number + "\r\n" + header + "\r\nbody " + number + "\r\n");
  }
  return out;
}

}  // namespace

const std::vector<std::pair<std::string, std::vector<std::string>>>& odd_messages() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> folders = {
      {"INBOX",
       {"From old@example.org Mon Jan  1 00:00:00 2001\r\nFrom: a@example.org\r\nSubject: imported\r\n"
        "Date: Tue, 1 Dec 2026 10:00:00 +0100\r\n\r\nFrom the start.\r\n",
        "From: \"Carl Carter\"@enron.com\r\nSubject: blank sender\r\nFrom c@example.org Tue Dec  1 10:00:00 2026\r\n"
        "Date: Tue, 1 Dec 2026 11:00:00 -0800\r\n\r\nbody\r\n",
        message("plain")}},
      {"Work",
       {"From: w@example.org\r\nSubject: no date\r\nDate: some day\r\n\r\n>From kept\r\n>>From y\r\nFrom here\r\n",
        "From: w@example.org\r\nSubject: no line end\r\n\r\nlast"}},
      {"Dates", dated_messages()},
  };
  return folders;
}

testkit::Dovecot& dovecot() {
  // The static is initialised by one call of the lambda, so a caller gets the server only after
  // all seeding is done.
  static std::unique_ptr<testkit::Dovecot> server = [] {
    auto d = std::make_unique<testkit::Dovecot>(
        testkit::DovecotOptions{{{kUser, std::string(kUser) + "-pw", ""},
                                 {kChangingUser, std::string(kChangingUser) + "-pw", ""},
                                 {kOddUser, std::string(kOddUser) + "-pw", ""},
                                 {kRepairUser, std::string(kRepairUser) + "-pw", ""},
                                 {kSpareUser, std::string(kSpareUser) + "-pw", ""}}});
    for (const char* user : {kUser, kChangingUser, kRepairUser}) {
      d->add_messages(user, "INBOX", {message("in1"), message("in2", "From the start, a quoted line.\r\n"), message("in3")});
      d->add_messages(user, "Sent", {message("sent1"), message("sent2")});
      d->add_messages(user, kDrafts, {message("draft1")});
    }
    for (const auto& [folder, raws] : odd_messages()) {
      // An IMAP account has its INBOX from the start, so only the other folders are created.
      if (folder != "INBOX") d->create_folder(kOddUser, folder);
      d->add_messages(kOddUser, folder, raws);
    }
    return d;
  }();
  return *server;
}

AccountConfig account(const std::string& user) {
  AccountConfig a;
  a.email = user + "@example.org";
  a.imap_host = "127.0.0.1";
  a.imap_port = dovecot().plain_port();
  a.encryption = Encryption::None;
  a.username = user;
  // Must follow the same pattern as the passwords given to the server in dovecot(), or the login
  // fails.
  a.password = user + "-pw";
  return a;
}

void RecordingLink::update(const backup::ProgressUpdate& u) {
  // An update without a directory keeps the earlier one, while the lists below grow with each
  // update.
  if (u.output_dir) output_dir = u.output_dir;
  log_lines.insert(log_lines.end(), u.log_lines.begin(), u.log_lines.end());
  debug_lines.insert(debug_lines.end(), u.debug_lines.begin(), u.debug_lines.end());
  warnings.insert(warnings.end(), u.warnings.begin(), u.warnings.end());
  // Both kinds of warning end up in one list, the plain ones after the others of the same update.
  warnings.insert(warnings.end(), u.plain_warnings.begin(), u.plain_warnings.end());
  errors.insert(errors.end(), u.errors.begin(), u.errors.end());
  if (u.verification) verification = u.verification;
  // Runs last, so the callback already finds this update in the recorded fields.
  if (after_update) after_update(u);
}

backup::BackupJob backup_job(const std::filesystem::path& destination, ExportFormat format,
                             const std::string& locale, const std::string& user) {
  backup::BackupJob job;
  job.source = account(user);
  job.destination = {destination.string(), format, std::nullopt};
  job.locale = locale;
  return job;
}

std::string repaired_warning(const std::string& folder, std::uint32_t uid) {
  return fmt::format("Folder \"{}\": the saved file of UID {} no longer matched its checksum; the message was fetched "
                     "again from the server and the damaged file kept as \"{}.eml.bad\".",
                     folder, uid, uid);
}

}  // namespace korvanta::verifytest
