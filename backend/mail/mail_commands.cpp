// The commands of the mail server access: connection tests and the filtered message count.
#include <fmt/format.h>

#include <limits>

#include "mail/account_config.hpp"
#include "mail/connection_test.hpp"
#include "mail/filtered_count.hpp"
#include "mail/imap_error.hpp"
#include "shell/command.hpp"
#include "shell/command_lists.hpp"

namespace korvanta {

namespace {

// An optional unsigned 32-bit argument: absent or null gives nothing.
std::optional<std::uint32_t> optional_u32_arg(const CommandContext& ctx, std::string_view key) {
  const Json& args = ctx.args();
  auto it = args.find(std::string(key));
  if (it == args.end() || it->is_null()) return std::nullopt;
  auto fail = [&](std::string_view problem) -> std::uint32_t {
    throw ArgumentError(fmt::format("invalid args `{}` for command `{}`: {}", key, ctx.command_name(), problem));
  };
  if (it->is_number_unsigned() && it->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max())
    return static_cast<std::uint32_t>(it->get<std::uint64_t>());
  if (it->is_number_unsigned() || it->is_number_integer())
    return fail(fmt::format("invalid value: {}, expected u32", json_value_text(*it)));
  return fail(fmt::format("invalid type: {}, expected u32", json_value_text(*it)));
}

Json test_connection_command(CommandContext& ctx) {
  AccountConfig account = parse_account_config(ctx, "account");
  try {
    return to_json(test_connection_blocking(account));
  } catch (const std::exception& e) {
    throw CommandError(fmt::format("Test thread failed: {}", e.what()));
  }
}

Json count_filtered_messages_command(CommandContext& ctx) {
  AccountConfig account = parse_account_config(ctx, "source");
  CountFilters filters;
  filters.date_after = ctx.optional_string_arg("dateAfter");
  filters.date_before = ctx.optional_string_arg("dateBefore");
  filters.attachment_filter = ctx.optional_string_arg("attachmentFilter");
  filters.min_size_kb = optional_u32_arg(ctx, "minSizeKb");
  filters.max_size_kb = optional_u32_arg(ctx, "maxSizeKb");
  filters.exact_attachments = ctx.optional_bool_arg("exactAttachments").value_or(false);
  std::vector<std::pair<std::string, std::uint32_t>> counts;
  try {
    counts = count_filtered_in_folders(account, filters);
  } catch (const MailError&) {
    throw;
  } catch (const std::exception& e) {
    throw CommandError(fmt::format("Count task failed: {}", e.what()));
  }
  Json result = Json::array();
  for (const auto& [folder, messages] : counts) result.push_back(Json{{"folder", folder}, {"messages", messages}});
  return result;
}

}  // namespace

CommandList mail_commands() {
  return {
      {"test_source_connection", Runs::Task, test_connection_command},
      {"test_destination_connection", Runs::Task, test_connection_command},
      {"count_filtered_messages", Runs::Task, count_filtered_messages_command},
  };
}

}  // namespace korvanta
