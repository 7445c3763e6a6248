/*
 * Builds the accounts, jobs and messages for backup tests, runs a job on the calling thread and
 * reads back what it left on disk and what it asked of the server. The fixture's jobs point at its
 * own Dovecot server, while scripted_job() takes the port and folder from its caller. The counts
 * of fetched messages come from the commands the server received, not from what the run says of
 * itself.
 */
#include "backup_fixture.hpp"

#include <fstream>

#include "common/file_io.hpp"
#include "testkit/sequence_set.hpp"

namespace korvanta::backup {

// `body_bytes` is the least size of the whole message, headers included, and is passed by less
// than one line. For the id "a" and 200 bytes, the headers take 149 and one line of 60 brings it
// to 209.
std::string test_message(const std::string& id, std::size_t body_bytes, const std::string& extra_body) {
  std::string m = "From: Sender " + id + " <sender@example.org>\r\nTo: alice@example.org\r\nSubject: Message " + id +
                  "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\nMessage-ID: <" + id + "@example.org>\r\n\r\n" +
                  extra_body;
  std::string line = "Lorem ipsum dolor sit amet, consectetur adipiscing elit " + id + ".\r\n";
  while (m.size() < body_bytes) m += line;
  return m;
}

// `port` can be read from `server` because the class declares `server` first, so it is constructed
// before.
BackupFixture::BackupFixture() : server(testkit::DovecotOptions{{{"alice", "secret", ""}}}), port(server.plain_port()) {}

AccountConfig BackupFixture::account() const {
  AccountConfig a;
  a.email = "alice@example.org";
  a.imap_host = "127.0.0.1";
  a.imap_port = port;
  a.encryption = Encryption::None;
  a.username = "alice";
  a.password = "secret";
  return a;
}

BackupJob BackupFixture::job(ExportFormat format) const {
  BackupJob j;
  j.source = account();
  j.destination = {destination.path().string(), format, std::nullopt};
  j.locale = "en";
  return j;
}

BackupJob scripted_job(std::uint16_t port, const std::filesystem::path& destination, ExportFormat format) {
  BackupJob j;
  j.source.email = "alice@example.org";
  j.source.imap_host = "127.0.0.1";
  j.source.imap_port = port;
  j.source.encryption = Encryption::None;
  j.source.username = "alice";
  j.source.password = "secret";
  j.destination = {destination.string(), format, std::nullopt};
  j.locale = "en";
  return j;
}

RunResult run_backup(const BackupJob& job, RecordingJob* link) {
  RecordingJob own;
  RecordingJob& used = link ? *link : own;
  // The outcome is read from the recorded progress. A failure needs the closing line about errors
  // as the last in the log, so a run that noted errors but ended with another line has none here;
  // the last error is the text taken.
  run_local_export_thread(job, used, nullptr);
  RunResult result{std::nullopt, used.progress()};
  if (!result.progress.errors.empty() && result.progress.log_lines.size() >= 2 &&
      result.progress.log_lines.back() == "Job completed with errors.")
    result.failure = result.progress.errors.back();
  return result;
}

std::filesystem::path first_backup_root(const std::filesystem::path& destination, ExportFormat format) {
  return destination / (std::string("backup-alice@example.org-") + (format == ExportFormat::Mbox ? "mbox" : "eml"));
}

RunResult BackupFixture::run(const BackupJob& job, RecordingJob* link) { return run_backup(job, link); }

std::filesystem::path BackupFixture::backup_root(ExportFormat format) const {
  return first_backup_root(destination.path(), format);
}

std::map<std::string, std::string> files_ending(const std::filesystem::path& root, const std::string& suffix) {
  std::map<std::string, std::string> out;
  // Tests also ask about folders that a run did not create; the iterator would throw on those.
  if (!std::filesystem::exists(root)) return out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().filename().string().ends_with(suffix))
      out[e.path().lexically_relative(root).string()] = *read_file(e.path());
  return out;
}

std::string BackupFixture::uids_and_flags(const std::string& folder) const {
  return server.doveadm({"-f", "tab", "fetch", "-u", "alice", "uid flags", "mailbox", folder, "all"});
}

// The tests for "BODY.PEEK[]" and for " RFC822" at the very end leave out requests for sizes or
// for headers alone.
std::vector<std::string> BackupFixture::body_fetches() const {
  std::vector<std::string> out;
  for (const std::string& c : server.commands_received())
    if (c.starts_with("UID FETCH ") && (c.find("BODY.PEEK[]") != std::string::npos || c.ends_with(" RFC822")))
      out.push_back(c);
  return out;
}

std::size_t BackupFixture::uids_fetched() const {
  std::size_t n = 0;
  for (const std::string& c : body_fetches()) {
    // The set starts after the 10 characters of "UID FETCH " and ends at the next space: "UID
    // FETCH 1:3,7 (BODY.PEEK[])" gives "1:3,7", which is 4 UIDs. A UID asked for in two commands
    // counts twice.
    std::string set = c.substr(10, c.find(' ', 10) - 10);
    n += uid_set_size(set);
  }
  return n;
}

std::size_t uid_set_size(const std::string& set) { return testkit::sequence_set_members(set).size(); }

}  // namespace korvanta::backup
