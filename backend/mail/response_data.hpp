#pragma once
// Readers of the untagged responses the client needs. Each takes the text of one or more
// responses (as the client hands them over one by one, or a recorded answer), reads the responses
// of its kind and passes over every other one without parsing it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/response_items.hpp"

namespace korvanta {

// The name of an untagged response in capitals: the first word after "* ", or the second when the
// first is a number ("* 3 FETCH (...)" is FETCH, "* SEARCH 1 2" is SEARCH); empty for a line that is
// not an untagged response.
std::string response_name(std::string_view response);

// Whether the text begins with an untagged response of that name.
bool is_response(std::string_view response, std::string_view name);

// What EXAMINE reports about a folder; each EXISTS and each UIDVALIDITY or UIDNEXT code replaces
// what an earlier one said.
struct MailboxStatus {
  std::uint32_t exists = 0;
  std::optional<std::uint32_t> uid_validity;
  std::optional<std::uint32_t> uid_next;
};
void read_mailbox_status(std::string_view responses, MailboxStatus& status);

// Appends the numbers of each SEARCH response in the order received; a word that is not a number
// of 32 bits is passed over.
void read_search(std::string_view responses, std::vector<std::uint32_t>& uids);

// One LIST response.
struct ListEntry {
  std::vector<std::string> attributes;
  std::optional<std::string> delimiter;
  std::string name;
};
void read_list(std::string_view responses, std::vector<ListEntry>& entries);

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
void read_fetch(std::string_view responses, std::vector<FetchedMessage>& messages);

}  // namespace korvanta
