#include "common/skipped_entries.hpp"

#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

constexpr std::size_t kKeptNames = 10;
constexpr std::size_t kNameLength = 200;

}  // namespace

void keep_skipped(SkippedEntries& skipped, std::string_view entry_name) {
  ++skipped.count;
  if (skipped.names.size() >= kKeptNames) return;
  std::string name;
  std::size_t kept = 0;
  for (char32_t c : code_points(entry_name)) {
    if (kept++ == kNameLength) break;
    if (c == U'\\') c = U'/';
    if (is_control_character(c)) c = 0xFFFD;
    append_utf8(name, c);
  }
  skipped.names.push_back(std::move(name));
}

SkippedEntries skipped_entries_of(const std::vector<std::string>& names) {
  SkippedEntries skipped;
  for (const std::string& name : names) keep_skipped(skipped, name);
  return skipped;
}

Json skipped_entries_json(const SkippedEntries& skipped) {
  return Json{{"count", skipped.count}, {"names", skipped.names}};
}

}  // namespace korvanta
