/*
 * Turns two file lengths into one line of fixed size and reads such a line back, refusing text of
 * another size or shape.
 */
#include "backup/mbox_group_mark.hpp"

#include <fmt/format.h>

#include "common/ascii.hpp"

namespace korvanta::backup {
namespace {

// Twenty digits hold the largest 64-bit value, 18446744073709551615, so no length can widen the
// line past its fixed size.
constexpr std::size_t kMarkWidth = 20;
static_assert(kGroupMarkBytes == 2 * kMarkWidth + 2);

}  // namespace

std::string group_mark_text(const MboxGroupMark& mark) {
  return fmt::format("{:0{}} {:0{}}\n", mark.mbox_end, kMarkWidth, mark.list_end, kMarkWidth);
}

std::optional<MboxGroupMark> parse_group_mark(std::string_view text) {
  if (text.size() != kGroupMarkBytes || text[kMarkWidth] != ' ' || text.back() != '\n') return std::nullopt;
  auto mbox_end = parse_decimal_u64(text.substr(0, kMarkWidth));
  auto list_end = parse_decimal_u64(text.substr(kMarkWidth + 1, kMarkWidth));
  if (!mbox_end || !list_end) return std::nullopt;
  return MboxGroupMark{*mbox_end, *list_end};
}

}  // namespace korvanta::backup
