#pragma once
#include <filesystem>

namespace korvanta {

// The folder of the unpacked imapsync bundle: "imapsync-bundle" in the per-user app data folder,
// never a shared one, since another user could put an interpreter there. Creates nothing.
std::filesystem::path imapsync_bundle_dir();

// The Perl interpreter inside a bundle folder: perl/bin/perl.
std::filesystem::path bundled_perl_path(const std::filesystem::path& bundle_dir);

// The token folder beside the bundle folder ("imapsync-tmp"), where the access-token files for
// imapsync are written. Creates nothing.
std::filesystem::path imapsync_tmp_dir();

}  // namespace korvanta
