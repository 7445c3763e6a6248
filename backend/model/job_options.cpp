/*
 * Turns a JSON object into JobOptions through a table that pairs each key with a callback storing
 * into one field. The fields start from the struct's defaults, and a callback that does not run
 * leaves its default in place: avoid_duplicates stays false and attachment_filter stays "all".
 */
#include "model/job_options.hpp"

#include "common/record_reader.hpp"

namespace korvanta {

JobOptions read_job_options_record(const Json& value) {
  JobOptions o;
  // Each helper returns a callback that refers to the field itself, not to the helper's parameter,
  // so it stays valid after the helper returns. The field must outlive the read, which holds
  // because o lives until the end of the function.
  auto flag = [](bool& field) { return [&field](const Json& v) { field = read_bool(v); }; };
  auto u32 = [](std::optional<std::uint32_t>& field) { return [&field](const Json& v) { field = read_optional_u32(v); }; };
  auto text = [](std::optional<std::string>& field) { return [&field](const Json& v) { field = read_optional_text(v); }; };
  auto list = [](std::vector<std::string>& field) { return [&field](const Json& v) { field = read_text_list(v); }; };
  // The first list ties all nineteen keys to their fields; the second repeats nine of them by
  // name, so renaming one of those means changing both lists.
  read_record(value, "JobOptions",
              {{"fullMailboxCopy", flag(o.full_mailbox_copy)},
               {"preserveFolderStructure", flag(o.preserve_folder_structure)},
               {"avoidDuplicates", flag(o.avoid_duplicates)},
               {"checkDestinationDuplicates", flag(o.check_destination_duplicates)},
               {"automapCommonFolders", flag(o.automap_common_folders)},
               {"includeFolders", list(o.include_folders)},
               {"excludeFolders", list(o.exclude_folders)},
               {"maxTransferRateKBps", u32(o.max_transfer_rate_kbps)},
               {"maxMessagesPerSecond", u32(o.max_messages_per_second)},
               {"dryRun", flag(o.dry_run)},
               {"justFolderSizes", flag(o.just_folder_sizes)},
               {"justCreateFolders", flag(o.just_create_folders)},
               {"skipSpamJunkTrash", flag(o.skip_spam_junk_trash)},
               {"dateFilterAfter", text(o.date_filter_after)},
               {"dateFilterBefore", text(o.date_filter_before)},
               {"destinationFolderPrefix", text(o.destination_folder_prefix)},
               {"attachmentFilter", [&](const Json& v) { o.attachment_filter = read_text(v); }},
               {"minSizeKB", u32(o.min_size_kb)},
               {"maxSizeKB", u32(o.max_size_kb)}},
              {"fullMailboxCopy", "preserveFolderStructure", "automapCommonFolders", "includeFolders",
               "excludeFolders", "dryRun", "justFolderSizes", "justCreateFolders", "skipSpamJunkTrash"});
  return o;
}

}  // namespace korvanta
