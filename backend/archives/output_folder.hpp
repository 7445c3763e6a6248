#pragma once
#include <filesystem>

#include "common/expected.hpp"

namespace korvanta {

// Claims a new folder for an archive's contents inside `parent` (which must exist), named after
// the archive's stem, or "<stem> (n)" for n = 2 to 999 when that name is taken; the stem is
// "korvanta-archive" when the archive's name gives none. The folder is the user's alone (0700):
// what an archive kept encrypted is not laid open to other users. Fails with "Create output folder: …".
Expected<std::filesystem::path> create_output_folder(const std::filesystem::path& parent,
                                                     const std::filesystem::path& archive);

}  // namespace korvanta
