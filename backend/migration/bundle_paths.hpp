#pragma once
#include <filesystem>

namespace korvanta {

// The folder of the unpacked imapsync bundle: "imapsync-bundle" in the app data folder.
// Always a path; creates nothing.
std::filesystem::path imapsync_bundle_dir();

// The token folder beside the bundle folder ("imapsync-tmp"), where the access-token files for
// imapsync are written. Creates nothing.
std::filesystem::path imapsync_tmp_dir();

}  // namespace korvanta
