#pragma once
#include <filesystem>
#include <string_view>

namespace korvanta {

// The file name a page suggests for a download, reduced to a plain name: no folders, never empty.
std::string plain_download_name(std::string_view suggested);

// Claims a file for a download in `folder` under the plain suggested name, or, when that name is taken,
// under "stem (n).ext" with the first free n from 1. The claimed file is created empty, exclusively, so
// two downloads never get the same name and no existing file is ever replaced. Creates the folder when
// it is missing; throws std::filesystem::filesystem_error when no file can be created there.
std::filesystem::path claim_download_file(const std::filesystem::path& folder, std::string_view suggested);

}  // namespace korvanta
