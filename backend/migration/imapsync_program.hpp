#pragma once
// Which program runs imapsync: the bundle's interpreter with the bundled script, else an
// "imapsync" found on the PATH.
#include <optional>
#include <string>
#include <vector>

namespace korvanta {

struct ImapsyncProgram {
  std::string program;            // a path, or a bare name looked up on the PATH
  std::vector<std::string> args;  // the arguments before the built list
  std::optional<std::string> working_dir;
};

// Installs the bundle when needed (install_imapsync_bundle): its interpreter D/perl/bin/perl
// running "imapsync" in the bundle folder D; when the installation fails (its text is dropped),
// "imapsync" without arguments or folder.
ImapsyncProgram imapsync_program();

}  // namespace korvanta
