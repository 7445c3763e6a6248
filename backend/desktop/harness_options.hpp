#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvanta {

// What a test harness may ask for when it starts the program. A normal start has none of it.
//   --automation          the web views may be driven by WebKitWebDriver
//   --test-dialogs=FILE   dialogs take their answers from FILE instead of the user (ScriptedDialogs)
//   --test-commands       the pages may call the harness's own commands (harness_commands.hpp)
struct HarnessOptions {
  bool automation = false;
  std::optional<std::filesystem::path> dialog_answers;
  bool commands = false;
};

HarnessOptions harness_options_from_arguments(const std::vector<std::string>& arguments);

}  // namespace korvanta
