#pragma once
// Which program runs imapsync: the bundle's interpreter with the bundled script, else an
// "imapsync" found on the PATH.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"

namespace korvanta {

struct ImapsyncProgram {
  std::string program;               // a path, or a bare name looked up on the PATH
  std::vector<std::string> args;     // the arguments before the built list
  std::optional<std::string> working_dir;
};

// From an installation's result: the interpreter D/perl/bin/perl running "imapsync" in D, or,
// when the installation failed (its text is dropped), "imapsync" without arguments or folder.
ImapsyncProgram imapsync_program_for(const Expected<std::filesystem::path>& bundle_dir);

// imapsync_program_for(install_imapsync_bundle()).
ImapsyncProgram imapsync_program();

}  // namespace korvanta
