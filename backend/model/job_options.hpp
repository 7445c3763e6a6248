#pragma once
// The options of a job as the pages send them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"

namespace korvanta {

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

// Reads the record from its JSON object; throws std::invalid_argument with the reader's message.
JobOptions read_job_options_record(const Json& value);

}  // namespace korvanta
