#pragma once
// The contents of fetched messages, read without the other FETCH items: for the bundles of a
// backup, where every byte of a message is handed on as it came.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/imap_session.hpp"

namespace korvanta {

struct FetchedContent {
  std::optional<std::uint32_t> uid;
  std::optional<std::string> content;  // the BODY[] or RFC822 data, byte for byte
};

// "UID FETCH {uid_set} {items}" with items such as "(UID BODY.PEEK[])" or "RFC822"; the messages
// in the order the server sent them. Throws ImapFailure as fetch_uid_items does.
std::vector<FetchedContent> fetch_message_contents(ImapSession& session, std::string_view uid_set,
                                                   std::string_view items);

}  // namespace korvanta
