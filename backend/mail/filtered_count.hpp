#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mail/account_config.hpp"
#include "mail/imap_error.hpp"

namespace korvanta {

struct CountFilters {
  std::optional<std::string> date_after;
  std::optional<std::string> date_before;
  std::optional<std::string> attachment_filter;  // absent: "all"
  std::optional<std::uint32_t> min_size_kb;
  std::optional<std::uint32_t> max_size_kb;
  bool exact_attachments = false;
};

// What the filters take of a folder: its messages and their sizes on the server.
struct FilteredFolder {
  std::string folder;  // the name as listed
  std::uint32_t messages = 0;
  std::uint64_t bytes = 0;
};

// How many messages of every listed folder the filters take, and their bytes.
// Throws MailError ("No filter specified", the date message, the session's and search's texts).
std::vector<FilteredFolder> count_filtered_in_folders(const AccountConfig& account, const CountFilters& filters);

}  // namespace korvanta
