#pragma once
// The Dovecot the verification suites back up, started once per test program, with two accounts
// seeded alike: INBOX 3 messages (one with a body line that begins "From "), Sent 2, "Entwürfe" 1.
// Tests that change the server do so only on the second account. A third account holds mail that
// MBOX readers stumble over (kOddMessages).
#include <filesystem>
#include <string>

#include "backup/backup_run.hpp"
#include "backup/progress.hpp"
#include "mail/account_config.hpp"
#include "testkit/dovecot.hpp"

namespace korvanta::verifytest {

inline const char* kUser = "erin";
inline const char* kChangingUser = "finn";
inline const char* kDrafts = "Entw\u00fcrfe";
inline const char* kOddUser = "gail";
inline const char* kRepairUser = "hank";  // the seeded messages; a test may delete some
inline const char* kSpareUser = "ivy";     // no mail until a test gives it its own folders

// The third account's mail, folder -> messages: "From " lines in header and body, body lines
// ">From " and ">>From ", a sender with a blank in its local part, a date no reader can read, a
// message without a final line end; in "Dates" Date headers of years before 1970 or beyond four
// digits, of no real day, none, garbage.
const std::vector<std::pair<std::string, std::vector<std::string>>>& odd_messages();

testkit::Dovecot& dovecot();
AccountConfig account(const std::string& user = kUser);

// A message with its own Message-ID and subject, CRLF line ends.
std::string message(const std::string& id, const std::string& extra_body = "");

// Keeps what a backup run reports, as the job's progress would.
class RecordingLink : public backup::BackupJobLink {
 public:
  void update(const backup::ProgressUpdate& u) override;
  bool stop_requested() const override { return false; }
  std::uint64_t elapsed_since_start() const override { return 0; }
  void clear_running() override {}

  std::vector<std::string> log_lines, debug_lines, warnings, errors;
  std::optional<Json> verification;
  std::optional<std::string> output_dir;
  // Called after each update (a test may change the server or the files from it).
  std::function<void(const backup::ProgressUpdate&)> after_update;
};

// The warning of a run that fetched the message of a damaged file again.
std::string repaired_warning(const std::string& folder, std::uint32_t uid);

// A backup job of the account into `destination`.
backup::BackupJob backup_job(const std::filesystem::path& destination, ExportFormat format,
                             const std::string& locale = "en", const std::string& user = kUser);

}  // namespace korvanta::verifytest
