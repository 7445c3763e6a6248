#pragma once
// The records a job request is read into (the arguments of start_job and run_preflight), their
// readers, and the helpers job control applies to them.
//
// Readers fail with the shell's argument error naming the key and the command, carrying the
// record reader's message: "invalid type: …, expected …", "unknown variant `x`, expected one of
// …", "missing field `dryRun`", "invalid value: integer `-1`, expected u32". Keys a record does not
// know are skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backup/backup_types.hpp"
#include "common/json.hpp"
#include "mail/account_config.hpp"
#include "mail/folder_search.hpp"

namespace korvanta {

class CommandContext;

enum class JobType { Migration, Backup, Archive };

// "migration", "backup" or "archive".
std::string_view job_type_word(JobType type);

using backup::ExportFormat;

struct LocalDestinationConfig {
  std::string folder_path;
  ExportFormat format = ExportFormat::Eml;
  std::optional<bool> fresh_folder;  // only true asks for a new backup folder

  bool wants_fresh_folder() const { return fresh_folder.value_or(false); }
};

struct JobOptions {
  bool full_mailbox_copy = true;
  bool preserve_folder_structure = true;
  bool avoid_duplicates = false;
  bool check_destination_duplicates = false;
  bool automap_common_folders = true;
  std::vector<std::string> include_folders;
  std::vector<std::string> exclude_folders;
  std::optional<std::uint32_t> max_transfer_rate_kbps;
  std::optional<std::uint32_t> max_messages_per_second;
  bool dry_run = false;
  bool just_folder_sizes = false;
  bool just_create_folders = false;
  bool skip_spam_junk_trash = false;
  std::optional<std::string> date_filter_after;
  std::optional<std::string> date_filter_before;
  std::optional<std::string> destination_folder_prefix;
  std::string attachment_filter = "all";
  std::optional<std::uint32_t> min_size_kb;
  std::optional<std::uint32_t> max_size_kb;
};

// Record readers over a JSON value; they throw std::invalid_argument with the reader's message.
LocalDestinationConfig read_local_destination_config(const Json& value);
JobOptions read_job_options_record(const Json& value);

// Argument readers. Absent and null alike give none for the optional ones.
std::optional<AccountConfig> read_optional_account(const CommandContext& ctx, std::string_view key);
std::optional<LocalDestinationConfig> read_local_destination(const CommandContext& ctx);  // "localDestination"
JobType read_job_type(const CommandContext& ctx);                                         // "jobType"
JobOptions read_job_options(const CommandContext& ctx);                                   // "options"

// The entries of `names`, in order, that are not byte for byte equal to an entry of `other`.
std::vector<std::string> names_not_in(const std::vector<std::string>& names, const std::vector<std::string>& other);

// The search plan of a local backup: the job's filters, in Gmail's form for a Gmail source.
SearchPlan job_search_plan(const JobOptions& options, const AccountConfig& source);

// The exclusions the local backup engine gets: every entry that begins with "^" (an imapsync
// pattern) is left out; the others, empty ones included, keep their order.
std::vector<std::string> local_export_excludes(const std::vector<std::string>& exclude_folders);

}  // namespace korvanta
