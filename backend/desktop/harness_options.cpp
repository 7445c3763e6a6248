#include "desktop/harness_options.hpp"

namespace korvanta {

TestHooks test_hooks_from_arguments(const std::vector<std::string>& arguments) {
  TestHooks hooks;
  static constexpr std::string_view kDialogs = "--test-dialogs=";
  for (const auto& argument : arguments) {
    if (argument == "--automation") hooks.automation = true;
    if (argument == "--test-commands") hooks.commands = true;
    if (argument.starts_with(kDialogs) && argument.size() > kDialogs.size())
      hooks.dialog_answers = argument.substr(kDialogs.size());
  }
  return hooks;
}

}  // namespace korvanta
