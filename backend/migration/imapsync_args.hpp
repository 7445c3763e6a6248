#pragma once
// imapsync's argument lists for a migration: side 1 is always the source, side 2 the destination.
// Each list is one text per process argument; nothing here quotes or joins. Passwords never
// appear: they reach imapsync through its environment (password_env.hpp).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/account_config.hpp"
#include "mail/search_criteria.hpp"
#include "model/job_options.hpp"

namespace korvanta {

using ImapsyncArgs = std::vector<std::string>;

// imapsync's temporary folder, named from its working folder (the bundle folder): the token
// folder beside it.
inline constexpr std::string_view kImapsyncTmpArg = "../imapsync-tmp";

// The main run's list. An OAuth account's oauth_access_token holds its token file's path here.
ImapsyncArgs build_imapsync_args(const AccountConfig& source, const AccountConfig& destination,
                                 const JobOptions& options);

// The patterns the tool is given to leave source folders out by (each a regular expression over
// the raw name), in their order.
std::vector<std::string> folder_exclusions(const JobOptions& options);

// One side's OAuth arguments ("--oauthaccesstoken<side>" path "--authmech<side>" "XOAUTH2"), for
// an "oauth2" account with a token only. `side` is "1" or "2".
void push_authmech_args(ImapsyncArgs& args, const AccountConfig& account, std::string_view side);

// One side's certificate arguments, unless the account skips the certificate check: the verify
// mode, the trimmed host as the name to check and to send, and the CA file when it can be kept
// current (ca_file.hpp).
void push_ssl_args(ImapsyncArgs& args, const AccountConfig& account, std::string_view side);

// The SEARCH criteria of the job's filters, in Gmail's form for a Gmail source; empty: no filter.
std::string build_imapsync_search(const JobOptions& options, std::string_view source_host);

// The job's filters as tested on a folder listed in place of its failed search; none where they
// ask more than dates and sizes (an attachment test).
std::optional<ListFilter> build_listing_filter(const JobOptions& options);

// The destination prefix without surrounding white space and without leading and trailing "."
// and "/"; none when nothing is left.
std::optional<std::string> normalize_folder_prefix(const JobOptions& options);

// The destination folder of the Gmail pass: "Gmail Archive", under the normalised prefix.
std::string gmail_archive_folder(const JobOptions& options);

// The Gmail pass's list: only `folder`, mail without a user label, mapped to the archive folder.
// None without a folder.
std::optional<ImapsyncArgs> build_gmail_archive_command(const std::optional<std::string>& folder,
                                                        const AccountConfig& source,
                                                        const AccountConfig& destination, const JobOptions& options);

// The Gmail pass's folder with its search text (the job's search and the label-less test).
using GmailArchivePlan = std::map<std::string, std::string>;
GmailArchivePlan gmail_archive_plan(std::string_view search, const std::optional<std::string>& folder);

}  // namespace korvanta
