#pragma once
// The header record of the older own archive layout: reading it from its JSON text, and writing
// an information record for the pages.
#include <string_view>

#include "archives/formats/vault_header.hpp"
#include "common/expected.hpp"
#include "common/json.hpp"

namespace korvanta {

// The header bytes as one record: an object with the eleven members (others skipped, none twice,
// none missing) or an array of the eleven values in order, with only white space around it. Fails
// with the JSON reader's message, which ends with the line and column where reading stopped.
Expected<VaultHeader> read_vault_header(std::string_view bytes);

// The header, or the reader's message behind "Parse header: ".
Expected<VaultHeader> map_header_error(Expected<VaultHeader> header);

// The record as a JSON object, members in declaration order.
Json vault_header_json(const VaultHeader& header);

}  // namespace korvanta
