/*
 * Turns the outcome of the bundle installation into a program, its leading arguments and a folder;
 * nothing is kept here, so each call goes through install_imapsync_bundle again.
 */
#include "migration/imapsync_program.hpp"

#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"

namespace korvanta {
namespace {

ImapsyncProgram program_for(const Expected<std::filesystem::path>& bundle_dir) {
  if (!bundle_dir) return ImapsyncProgram{"imapsync", {}, std::nullopt};
  // The script name is relative, so the child must start in the bundle folder to find it.
  return ImapsyncProgram{bundled_perl_path(bundle_dir.value()).string(), {"imapsync"}, bundle_dir.value().string()};
}

}  // namespace

ImapsyncProgram imapsync_program() { return program_for(install_imapsync_bundle()); }

}  // namespace korvanta
