#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/account_config.hpp"
#include "model/job_type.hpp"
#include "model/local_destination.hpp"

namespace korvanta {

// One source folder of a pre-flight report, in the key order of its JSON object.
struct FolderDetail {
  std::string name;          // the IMAP name as listed; the folder's identity for a job
  std::string display_name;  // `name` decoded from modified UTF-7
  std::uint32_t messages = 0;
  std::uint64_t size_estimate = 0;
  bool size_exact = false;
  std::optional<std::string> special_use;  // "all", "junk", "sent", "trash", "drafts", "flagged", ...
  std::optional<std::uint32_t> existing_messages;  // already in the earlier backup, when its manifest was read
  std::optional<std::uint32_t> new_messages;       // what a backup run of the job will fetch, when counted
};

// The pre-flight report, fields in the key order of its JSON object.
struct PreflightResult {
  bool source_reachable = false;
  bool destination_reachable = false;
  std::uint64_t source_mailbox_estimated_bytes = 0;
  std::uint32_t total_messages = 0;
  std::uint32_t folder_count = 0;
  std::vector<std::string> folders;  // the listed names, in listing order
  std::vector<FolderDetail> folder_details;  // one per entry of `folders`, same order
  std::vector<std::string> warnings;
  std::vector<std::string> blockers;
  std::string auth_mode_source;
  std::string auth_mode_destination;
  std::string job_type;
  bool source_will_remain_unchanged = true;
  std::uint32_t existing_messages = 0;
  std::uint32_t new_messages = 0;
  bool is_incremental = false;
  std::optional<std::string> existing_created;
  std::optional<std::uint64_t> destination_free_bytes;
  std::optional<std::string> output_dir;
  std::optional<std::uint64_t> destination_messages;
};

// A pre-flight check: the keys of the checked source and destination and the report the check returned.
struct PreflightSnapshot {
  std::string account_key;
  std::string destination_key;
  PreflightResult result;
};

// The last pre-flight check of the run, or null. The check stores it; the job start reads it.
// The lock may be held across waits.
struct LastPreflight {
  std::mutex mutex;
  std::shared_ptr<const PreflightSnapshot> snapshot;

  std::shared_ptr<const PreflightSnapshot> get() {
    std::lock_guard lock(mutex);
    return snapshot;
  }
  void remember(std::shared_ptr<const PreflightSnapshot> checked) {
    std::lock_guard lock(mutex);
    snapshot = std::move(checked);
  }
};

// The identity text of an account that ties a check to a job start: email, username and imapHost,
// each trimmed of Unicode white space and fully lower-cased, then imapPort in decimal, joined
// with "|". Password, encryption and sign-in method are not part of it.
std::string account_key(const AccountConfig& account);

// The identity text of a job's destination: the destination account's key for a migration, else
// "local|", the folder path as given, "|" and the format; empty without the destination the job type needs.
std::string destination_key(JobType type, const AccountConfig* account, const LocalDestinationConfig* local);

}  // namespace korvanta
