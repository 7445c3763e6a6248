#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "mail/imap_session.hpp"
#include "mail/response_data.hpp"

namespace korvanta {

// One selectable folder of the account.
struct ImapFolder {
  std::string name;          // as LIST gave it (modified UTF-7, the server's delimiter): use in commands
  std::string display_name;  // `name` decoded from modified UTF-7
  std::optional<std::string> special_use;  // "all", "junk", "sent", "trash", "drafts", "flagged", "archive", "important"
  std::uint64_t size_estimate = 0;
  std::uint32_t messages = 0;
  bool size_exact = false;
};

// All selectable folders, in the server's order (LIST "" *, \Noselect left out).
// Throws MailError "Failed to list folders: {}", of kind ServerRefused for a NO or BAD answer and
// ConnectionBroken when the connection broke.
std::vector<ImapFolder> list_folders(ImapSession& session);

// Two listings as list_folders makes them, the second LIST sent before the first is answered: per
// listing its folders, or the failure list_folders throws for it.
std::array<Expected<std::vector<ImapFolder>>, 2> list_folders_twice(ImapSession& session);

// The folder record of one LIST entry, or nothing for a \Noselect entry.
std::optional<ImapFolder> folder_from_list_entry(const ListEntry& entry);

}  // namespace korvanta
