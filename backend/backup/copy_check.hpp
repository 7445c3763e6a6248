#pragma once
// The check of the copy that ends a backup run, and its verification report. The verification
// subsystem implements CopyCheck; a run without one ends after writing the manifest.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backup/folder_run_record.hpp"
#include "backup/manifest.hpp"
#include "backup/message_store.hpp"
#include "backup/progress.hpp"
#include "backup/reconnect.hpp"
#include "common/expected.hpp"
#include "common/json.hpp"
#include "model/local_destination.hpp"
#include "model/report_context.hpp"

namespace korvanta::backup {

// Everything the check reads of a finished run, the store with what it saved. It may reconnect
// the connection (counting in its reconnect_count) and report "CHECK: …" lines through the link.
struct CopyCheckRequest {
  RunConnection& connection;
  const std::vector<FolderRunRecord>& records;
  const ExportManifest& manifest;
  const MessageStore& store;
  BackupJobLink& link;
};

// The figures of the check line, and the whole result as the live progress carries it.
struct CopyCheckResult {
  std::uint64_t present = 0;
  std::uint64_t expected = 0;
  std::uint64_t missing = 0;
  std::uint64_t new_during_run = 0;
  std::uint64_t hash_verified = 0;
  std::uint64_t hash_checked = 0;    // files read back and hashed in this run
  std::string status;
  Json verification;  // stored as the live progress's `verification`
};

class CopyCheck {
 public:
  virtual ~CopyCheck() = default;
  // The check of the finished backup against the server and its own files; none when it has no
  // result.
  virtual std::optional<CopyCheckResult> check_local_copy(const CopyCheckRequest& request) = 0;
  // Writes the report into `folder`; returns its path or the writer's error text.
  virtual Expected<std::filesystem::path> write_verification_report(CopyCheckResult& result,
                                                                    const std::filesystem::path& folder,
                                                                    const ReportContext& context) = 0;
};

// "Check: {} of {} messages in the copy, {} missing, {} new during the run; {} of {} files verified
// by SHA-256 — {}".
std::vector<std::string> check_lines(const CopyCheckResult& result);

}  // namespace korvanta::backup
