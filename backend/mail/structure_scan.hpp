#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace korvanta {

// What the raw answer to "UID FETCH ... (UID BODYSTRUCTURE)" says of each message:
// (UID, has an attachment), the verdict absent when the message came without a readable
// structure. Unreadable items are skipped up to the next line; UIDs above 32 bits are dropped.
std::vector<std::pair<std::uint32_t, std::optional<bool>>> scan_structure_response(std::string_view raw);

}  // namespace korvanta
