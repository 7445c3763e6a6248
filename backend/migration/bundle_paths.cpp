#include "migration/bundle_paths.hpp"

#include "common/app_paths.hpp"

namespace korvanta {

std::filesystem::path imapsync_bundle_dir() { return app_data_dir() / "imapsync-bundle"; }

std::filesystem::path bundled_perl_path(const std::filesystem::path& bundle_dir) {
  return bundle_dir / "perl" / "bin" / "perl";
}

std::filesystem::path imapsync_tmp_dir() { return imapsync_bundle_dir().parent_path() / "imapsync-tmp"; }

}  // namespace korvanta
