#pragma once
// Keeping a damaged file out of the way without losing it or an earlier one.
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "common/expected.hpp"

namespace korvanta {

// Renames what stands at the path (a file, a folder, a link, anything) to the first free name of
// "<path>.bad", "<path>.bad.1", "<path>.bad.2", …; an existing entry is never replaced. Each of the
// `companions` (suffixes such as "-wal") that exists beside the path moves along under the new name
// with the same suffix, and the new name is one where none of them is taken. Answers the new name;
// a failure (kind ReadFailed) names the path and the system's reason.
Expected<std::filesystem::path> set_aside(const std::filesystem::path& path,
                                          std::initializer_list<std::string_view> companions = {});

}  // namespace korvanta
