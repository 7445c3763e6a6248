#pragma once
// Keeping a damaged file out of the way without losing it or an earlier one.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include "common/expected.hpp"

namespace korvanta {

// Renames the entry `name` of the open folder `dir_fd` (AT_FDCWD: the working folder; a path
// relative to it or absolute) to the first free name of "<name>.bad", "<name>.bad.1", … beside
// it; an existing entry is never replaced and no link in its place is followed (a link moves as
// it is). Each of the `companions` (suffixes such as "-wal") that exists beside it moves along
// under the new name with the same suffix, and the new name is one where none of them is taken.
// `given` gets the new name; the error is the system's.
std::error_code set_aside_at(int dir_fd, const std::string& name, std::string& given,
                             std::initializer_list<std::string_view> companions = {});

// Gives the regular file `name` of the open folder `dir_fd` a second name, the first free one of
// "<name>.bad", "<name>.bad.1", … (a hard link, never replacing an entry), so that it is kept aside
// while it still stands under `name` until a repaired file is renamed over it. Where the file
// system gives no file a second name (exFAT, FAT), the file is copied under that name instead
// and the copy forced to the disk before this returns. `given` gets the new name; the error is
// the system's.
std::error_code keep_aside_at(int dir_fd, const std::string& name, std::string& given);

// The same for what stands at the path (a file, a folder, a link, anything). Answers the new
// name; a failure (kind ReadFailed) names the path and the system's reason.
Expected<std::filesystem::path> set_aside(const std::filesystem::path& path,
                                          std::initializer_list<std::string_view> companions = {});

}  // namespace korvanta
