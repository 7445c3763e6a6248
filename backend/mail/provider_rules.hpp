#pragma once
// The rules of the IMAP client that depend on the provider or on a folder's special use: Gmail's
// hosts, its connection limit, its search forms and its all-mail folder, and the folders that hold copies of mail kept
// in other folders.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// Whether the host is one of Gmail's IMAP hosts (trimmed, ASCII letters compared in lower case).
bool is_gmail_host(std::string_view host);

// The most connections the provider lets one account keep open at once; none where no rule is
// known. Gmail allows at most 15 simultaneous IMAP connections per account and refuses more
// (its help pages on IMAP errors, "Too many simultaneous connections").
std::optional<std::uint32_t> connection_limit(std::string_view host);

// Gmail's server-side attachment test.
inline constexpr std::string_view kGmailAttachmentTest = "X-GM-RAW \"has:attachment\"";

// The label-less test of Gmail's all-mail folder (86 characters).
inline constexpr std::string_view kGmailUnlabeledTest =
    "X-GM-RAW \"has:nouserlabels -in:inbox -in:sent -in:drafts -in:chats -in:spam -in:trash\"";

// The criteria followed by the label-less test (the test alone for blank criteria).
std::string gmail_unlabeled_query(std::string_view criteria);

// The folder name under which a backup of a Gmail source saves the label-less mail of the
// all-mail folder when that folder is not selected itself.
inline constexpr std::string_view kGmailArchiveFolder = "Gmail Archive";

// Whether a folder of this special use is the all-mail folder.
bool is_all_mail_folder(const std::optional<std::string>& special_use);

// Folders of the kinds "all", "flagged" and "important" hold copies of mail kept elsewhere.
bool is_aggregate_folder(const std::optional<std::string>& special_use);

}  // namespace korvanta
