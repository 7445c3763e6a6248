#include "migration/imapsync_args.hpp"

#include <algorithm>
#include <cstdint>

#include "common/modified_utf7.hpp"
#include "common/unicode_text.hpp"
#include "mail/provider_rules.hpp"
#include "mail/search_criteria.hpp"
#include "migration/ca_file.hpp"

namespace korvanta {
namespace {

void push(ImapsyncArgs& args, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) args.emplace_back(t);
}

std::string option(std::string_view name, std::string_view side) { return std::string(name).append(side); }

void push_side(ImapsyncArgs& args, const AccountConfig& account, std::string_view side) {
  push(args, {option("--host", side), account.imap_host, option("--port", side), std::to_string(account.imap_port),
              option("--user", side), account.username});
  push_authmech_args(args, account, side);
  if (account.encryption == Encryption::None) return;
  args.push_back(option(account.encryption == Encryption::StartTls ? "--tls" : "--ssl", side));
  push_ssl_args(args, account, side);
}

// The tool puts the prefix as it is in front of the destination's names, which are modified UTF-7.
void push_destination_folders(ImapsyncArgs& args, const JobOptions& options) {
  if (auto prefix = normalize_folder_prefix(options))
    push(args, {"--subfolder2", encode_modified_utf7(*prefix)});
  else if (options.automap_common_folders)
    push(args, {"--automap"});
}

void push_folder_selection(ImapsyncArgs& args, const JobOptions& options) {
  if (!options.full_mailbox_copy)
    for (const auto& folder : options.include_folders) push(args, {"--folder", folder});
  for (const auto& pattern : folder_exclusions(options)) push(args, {"--exclude", pattern});
}

void push_rates(ImapsyncArgs& args, const JobOptions& options) {
  if (options.max_transfer_rate_kbps)
    push(args, {"--maxbytespersecond", std::to_string(std::uint64_t{*options.max_transfer_rate_kbps} * 1024)});
  if (options.max_messages_per_second)
    push(args, {"--maxmessagespersecond", std::to_string(*options.max_messages_per_second)});
}

void push_modes(ImapsyncArgs& args, const JobOptions& options) {
  if (options.dry_run) push(args, {"--dry"});
  if (options.just_folder_sizes) push(args, {"--justfoldersizes"});
  if (options.just_create_folders) push(args, {"--justfolders"});
  if (options.check_destination_duplicates) push(args, {"--skipcrossduplicates"});
  push(args, {"--nofoldersizes", "--nofoldersizesatend"});
  if (options.avoid_duplicates)
    push(args, {"--useheader", "Message-Id", "--skipsize", "--addheader", "--syncduplicates"});
  else
    push(args, {"--useuid"});
  push(args, {"--timeout1", "120", "--timeout2", "120", "--nolog", "--tmpdir", kImapsyncTmpArg});
}

bool is_prefix_edge(char c) { return c == '.' || c == '/'; }

}  // namespace

std::vector<std::string> folder_exclusions(const JobOptions& options) {
  std::vector<std::string> patterns = options.exclude_folders;
  if (options.skip_spam_junk_trash) patterns.emplace_back("Spam|Junk|Trash|Deleted");
  return patterns;
}

ImapsyncArgs build_imapsync_args(const AccountConfig& source, const AccountConfig& destination,
                                 const JobOptions& options) {
  ImapsyncArgs args;
  push_side(args, source, "1");
  push_side(args, destination, "2");
  push_destination_folders(args, options);
  push_folder_selection(args, options);
  push_rates(args, options);
  if (std::string search = build_imapsync_search(options, source.imap_host); !search.empty())
    push(args, {"--search", search});
  push_modes(args, options);
  return args;
}

void push_authmech_args(ImapsyncArgs& args, const AccountConfig& account, std::string_view side) {
  if (!account.uses_oauth2() || !account.oauth_access_token) return;
  push(args, {option("--oauthaccesstoken", side), *account.oauth_access_token, option("--authmech", side), "XOAUTH2"});
}

void push_ssl_args(ImapsyncArgs& args, const AccountConfig& account, std::string_view side) {
  if (account.skip_cert_check) return;
  std::string host(trim_unicode_white_space(account.imap_host));
  std::string sslargs = option("--sslargs", side);
  push(args, {sslargs, "SSL_verify_mode=1", sslargs, "SSL_verifycn_name=" + host, sslargs, "SSL_hostname=" + host});
  if (auto ca_file = current_ca_file()) push(args, {sslargs, "SSL_ca_file=" + ca_file->string()});
}

std::string build_imapsync_search(const JobOptions& options, std::string_view source_host) {
  return build_search_criteria(options.date_filter_after, options.date_filter_before, options.attachment_filter,
                               options.min_size_kb, options.max_size_kb, search_dialect_of(source_host));
}

std::optional<ListFilter> build_listing_filter(const JobOptions& options) {
  if (options.attachment_filter == "with" || options.attachment_filter == "without") return std::nullopt;
  return build_list_filter(options.date_filter_after, options.date_filter_before, options.min_size_kb, options.max_size_kb);
}

std::optional<std::string> normalize_folder_prefix(const JobOptions& options) {
  if (!options.destination_folder_prefix) return std::nullopt;
  std::string_view prefix = trim_unicode_white_space(*options.destination_folder_prefix);
  while (!prefix.empty() && is_prefix_edge(prefix.front())) prefix.remove_prefix(1);
  while (!prefix.empty() && is_prefix_edge(prefix.back())) prefix.remove_suffix(1);
  if (prefix.empty()) return std::nullopt;
  return std::string(prefix);
}

std::string gmail_archive_folder(const JobOptions& options) {
  auto prefix = normalize_folder_prefix(options);
  return prefix ? *prefix + "/" + std::string(kGmailArchiveFolder) : std::string(kGmailArchiveFolder);
}

std::optional<ImapsyncArgs> build_gmail_archive_command(const std::optional<std::string>& folder,
                                                        const AccountConfig& source,
                                                        const AccountConfig& destination, const JobOptions& options) {
  if (!folder) return std::nullopt;
  JobOptions pass = options;
  pass.include_folders = {*folder};
  pass.exclude_folders.clear();
  pass.full_mailbox_copy = pass.automap_common_folders = pass.just_folder_sizes = pass.skip_spam_junk_trash = false;
  pass.destination_folder_prefix.reset();
  ImapsyncArgs args = build_imapsync_args(source, destination, pass);
  std::string query = gmail_unlabeled_query(build_imapsync_search(options, source.imap_host));
  if (auto search = std::find(args.begin(), args.end(), "--search"); search != args.end())
    *std::next(search) = query;
  else
    push(args, {"--search", query});
  push(args, {"--f1f2", *folder + "=" + encode_modified_utf7(gmail_archive_folder(options))});
  return args;
}

GmailArchivePlan gmail_archive_plan(std::string_view search, const std::optional<std::string>& folder) {
  if (!folder) return {};
  return {{*folder, gmail_unlabeled_query(search)}};
}

}  // namespace korvanta
