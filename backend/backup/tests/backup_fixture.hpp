#pragma once
// A Dovecot account, a destination folder and helpers to run backups against them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backup/backup_run.hpp"
#include "recording_job.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {

// A message of about `body_bytes` bytes with a Message-ID of its own, CRLF line ends.
std::string test_message(const std::string& id, std::size_t body_bytes = 200, const std::string& extra_body = "");

struct RunResult {
  std::optional<std::string> failure;
  RecordedProgress progress;
};

// A job for alice@example.org (password "secret") on a scripted server at 127.0.0.1:port.
BackupJob scripted_job(std::uint16_t port, const std::filesystem::path& destination, ExportFormat format);

// Runs the job on this thread as the job thread does; the failure is the text the run ended with.
RunResult run_backup(const BackupJob& job, RecordingJob* link = nullptr);
// The backup folder of the first run of alice@example.org's backups in `format` below `destination`.
std::filesystem::path first_backup_root(const std::filesystem::path& destination, ExportFormat format);

// Relative path -> content of every file below the folder whose name ends with `suffix`.
std::map<std::string, std::string> files_ending(const std::filesystem::path& root, const std::string& suffix);

class BackupFixture : public ::testing::Test {
 protected:
  BackupFixture();

  AccountConfig account() const;
  BackupJob job(ExportFormat format = ExportFormat::Eml) const;
  RunResult run(const BackupJob& job, RecordingJob* link = nullptr);
  // The backup folder of the first run of `job`'s kind, format and account.
  std::filesystem::path backup_root(ExportFormat format = ExportFormat::Eml) const;

  // The UID and flags of every message of the folder, as doveadm reports them.
  std::string uids_and_flags(const std::string& folder) const;
  // The "UID FETCH" commands that ask for message contents.
  std::vector<std::string> body_fetches() const;
  // How many UIDs the content fetches asked for, over all of them.
  std::size_t uids_fetched() const;

  testkit::Dovecot server;
  testkit::TempDir destination;
  std::uint16_t port;
};

std::size_t uid_set_size(const std::string& set);

}  // namespace korvanta::backup
