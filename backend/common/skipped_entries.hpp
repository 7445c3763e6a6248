#pragma once
// The entries an archive step or an import left out, as the pages are told of them: the first ten
// names and how many there were in all.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/json.hpp"

namespace korvanta {

struct SkippedEntries {
  std::vector<std::string> names;
  std::uint64_t count = 0;
};

// Counts a skipped entry and keeps its name (slashes for backslashes, at most 200 characters,
// control characters replaced) while fewer than ten are kept.
void keep_skipped(SkippedEntries& skipped, std::string_view entry_name);

// The record of these names, each counted as `keep_skipped` does.
SkippedEntries skipped_entries_of(const std::vector<std::string>& names);

// {"count": …, "names": […]}
Json skipped_entries_json(const SkippedEntries& skipped);

}  // namespace korvanta
