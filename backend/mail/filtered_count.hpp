#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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

// How many messages of every listed folder the filters take: (folder name as listed, count).
// Throws MailError ("No filter specified", the date message, the session's and search's texts).
std::vector<std::pair<std::string, std::uint32_t>> count_filtered_in_folders(const AccountConfig& account,
                                                                             const CountFilters& filters);

}  // namespace korvanta
