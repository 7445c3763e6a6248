#pragma once
// The group mark an MBOX writer keeps in a folder's directory while a group is written
// (mbox_writer.hpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvanta::backup {

// The group mark: the lengths of the MBOX file and of the UID list before the group.
struct MboxGroupMark {
  std::uint64_t mbox_end = 0;
  std::uint64_t list_end = 0;
};
// The length of every mark.
inline constexpr std::uint64_t kGroupMarkBytes = 42;

// "{mbox_end} {list_end}" and a LF, each number 20 digits wide, so that a mark overwrites the
// one before it whole.
std::string group_mark_text(const MboxGroupMark& mark);
// The mark of such a text; none for any other.
std::optional<MboxGroupMark> parse_group_mark(std::string_view text);

}  // namespace korvanta::backup
