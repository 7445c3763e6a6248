#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/bodystructure.hpp"

namespace korvanta {

// One untagged response ("* ...") as its nodes, in order; the "*" itself is left out.
using UntaggedResponse = std::vector<BodyNode>;

// Splits the raw untagged bytes of a command's response into responses. A line whose items cannot
// be read is skipped up to its end.
std::vector<UntaggedResponse> split_untagged(std::string_view raw);

// What EXAMINE reports about a folder.
struct MailboxStatus {
  std::uint32_t exists = 0;
  std::optional<std::uint32_t> uid_validity;
  std::optional<std::uint32_t> uid_next;
};
MailboxStatus parse_mailbox_status(std::string_view raw);

// The numbers of all SEARCH responses, in the order received (values above 32 bits are skipped).
std::vector<std::uint32_t> parse_search(std::string_view raw);

// One LIST response.
struct ListEntry {
  std::vector<std::string> attributes;
  std::optional<std::string> delimiter;
  std::string name;
};
std::vector<ListEntry> parse_list(std::string_view raw);

// One message of a FETCH answer, with the items the server sent.
struct FetchedMessage {
  std::uint32_t sequence = 0;
  std::optional<std::uint32_t> uid;  // absent when missing or above 32 bits
  std::optional<std::uint64_t> rfc822_size;
  std::optional<std::string> content;  // the BODY[] or RFC822 data, byte for byte
  std::optional<BodyNode> envelope;
  std::optional<std::vector<std::string>> flags;
  std::optional<std::string> internal_date;
  std::optional<BodyNode> body_structure;  // BODYSTRUCTURE, or the short BODY form
};
std::vector<FetchedMessage> parse_fetch(std::string_view raw);

}  // namespace korvanta
