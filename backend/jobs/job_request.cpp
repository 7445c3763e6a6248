#include "jobs/job_request.hpp"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include "mail/search_criteria.hpp"
#include "shell/command.hpp"

namespace korvanta {

std::string_view job_type_word(JobType type) {
  switch (type) {
    case JobType::Migration:
      return "migration";
    case JobType::Backup:
      return "backup";
    case JobType::Archive:
      return "archive";
  }
  return "backup";
}

namespace {

[[noreturn]] void invalid_type(const Json& v, std::string_view expected) {
  throw std::invalid_argument(fmt::format("invalid type: {}, expected {}", json_value_text(v), expected));
}

bool read_bool(const Json& v) {
  if (!v.is_boolean()) invalid_type(v, "a boolean");
  return v.get<bool>();
}

std::string read_text(const Json& v) {
  if (!v.is_string()) invalid_type(v, "a string");
  return v.get<std::string>();
}

std::optional<std::string> read_optional_text(const Json& v) {
  if (v.is_null()) return std::nullopt;
  return read_text(v);
}

std::optional<bool> read_optional_bool(const Json& v) {
  if (v.is_null()) return std::nullopt;
  return read_bool(v);
}

std::vector<std::string> read_text_list(const Json& v) {
  if (!v.is_array()) invalid_type(v, "a sequence");
  std::vector<std::string> list;
  for (const auto& entry : v) list.push_back(read_text(entry));
  return list;
}

std::optional<std::uint32_t> read_optional_u32(const Json& v) {
  if (v.is_null()) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= kMax) return static_cast<std::uint32_t>(v.get<std::uint64_t>());
  if (v.is_number_integer() || v.is_number_unsigned())
    throw std::invalid_argument(fmt::format("invalid value: {}, expected u32", json_value_text(v)));
  invalid_type(v, "u32");
}

// A word out of a fixed list, as the page spells it.
template <class T, std::size_t N>
T read_variant(const Json& v, const std::array<std::pair<const char*, T>, N>& words) {
  std::string text = read_text(v);
  std::string expected;
  for (const auto& [word, value] : words) {
    if (text == word) return value;
    expected += fmt::format("{}`{}`", expected.empty() ? "" : ", ", word);
  }
  throw std::invalid_argument(fmt::format("unknown variant `{}`, expected one of {}", text, expected));
}

constexpr std::array<std::pair<const char*, ExportFormat>, 3> kFormats = {
    {{"eml", ExportFormat::Eml}, {"mbox", ExportFormat::Mbox}, {"pst", ExportFormat::Pst}}};
constexpr std::array<std::pair<const char*, JobType>, 3> kJobTypes = {
    {{"migration", JobType::Migration}, {"backup", JobType::Backup}, {"archive", JobType::Archive}}};

// Reads an object member by member: each known key through its field reader; unknown keys are
// skipped; then every required key that did not come fails, in the record's order.
using FieldReaders = std::vector<std::pair<const char*, std::function<void(const Json&)>>>;

void read_record(const Json& value, std::string_view record, const FieldReaders& fields,
                 const std::vector<const char*>& required) {
  if (!value.is_object()) invalid_type(value, fmt::format("struct {}", record));
  std::set<std::string_view> seen;
  for (auto it = value.begin(); it != value.end(); ++it) {
    for (const auto& [key, reader] : fields) {
      if (it.key() != key) continue;
      reader(it.value());
      seen.insert(key);
    }
  }
  for (const char* key : required)
    if (!seen.count(key)) throw std::invalid_argument(fmt::format("missing field `{}`", key));
}

// The shell's argument error for a record the reader refused.
template <class F>
auto read_argument(const CommandContext& ctx, std::string_view key, const Json& value, F reader) {
  try {
    return reader(value);
  } catch (const std::invalid_argument& e) {
    throw ArgumentError(fmt::format("invalid args `{}` for command `{}`: {}", key, ctx.command_name(), e.what()));
  }
}

}  // namespace

LocalDestinationConfig read_local_destination_config(const Json& value) {
  LocalDestinationConfig d;
  read_record(value, "LocalDestinationConfig",
              {{"folderPath", [&](const Json& v) { d.folder_path = read_text(v); }},
               {"format", [&](const Json& v) { d.format = read_variant(v, kFormats); }},
               {"freshFolder", [&](const Json& v) { d.fresh_folder = read_optional_bool(v); }}},
              {"folderPath", "format"});
  return d;
}

JobOptions read_job_options_record(const Json& value) {
  JobOptions o;
  auto flag = [](bool& field) { return [&field](const Json& v) { field = read_bool(v); }; };
  auto u32 = [](std::optional<std::uint32_t>& field) { return [&field](const Json& v) { field = read_optional_u32(v); }; };
  auto text = [](std::optional<std::string>& field) { return [&field](const Json& v) { field = read_optional_text(v); }; };
  auto list = [](std::vector<std::string>& field) { return [&field](const Json& v) { field = read_text_list(v); }; };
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

std::optional<AccountConfig> read_optional_account(const CommandContext& ctx, std::string_view key) {
  auto it = ctx.args().find(std::string(key));
  if (it == ctx.args().end() || it->is_null()) return std::nullopt;
  return read_argument(ctx, key, *it, read_account_config);
}

std::optional<LocalDestinationConfig> read_local_destination(const CommandContext& ctx) {
  auto it = ctx.args().find("localDestination");
  if (it == ctx.args().end() || it->is_null()) return std::nullopt;
  return read_argument(ctx, "localDestination", *it, read_local_destination_config);
}

JobType read_job_type(const CommandContext& ctx) {
  return read_argument(ctx, "jobType", ctx.value_arg("jobType"), [](const Json& v) { return read_variant(v, kJobTypes); });
}

JobOptions read_job_options(const CommandContext& ctx) {
  return read_argument(ctx, "options", ctx.value_arg("options"), read_job_options_record);
}

std::vector<std::string> names_not_in(const std::vector<std::string>& names, const std::vector<std::string>& other) {
  std::set<std::string_view> left_out(other.begin(), other.end());
  std::vector<std::string> kept;
  for (const auto& name : names)
    if (!left_out.count(name)) kept.push_back(name);
  return kept;
}

SearchPlan job_search_plan(const JobOptions& o, const AccountConfig& source) {
  return build_count_plan(o.date_filter_after, o.date_filter_before, o.attachment_filter, o.min_size_kb, o.max_size_kb,
                          is_gmail_host(source.imap_host));
}

std::vector<std::string> local_export_excludes(const std::vector<std::string>& exclude_folders) {
  std::vector<std::string> kept;
  for (const auto& entry : exclude_folders)
    if (entry.empty() || entry.front() != '^') kept.push_back(entry);
  return kept;
}

}  // namespace korvanta
