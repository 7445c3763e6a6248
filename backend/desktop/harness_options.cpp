#include "desktop/harness_options.hpp"

namespace korvanta {

HarnessOptions harness_options_from_arguments(const std::vector<std::string>& arguments) {
  HarnessOptions options;
  static constexpr std::string_view kDialogs = "--test-dialogs=";
  for (const auto& argument : arguments) {
    if (argument == "--automation") options.automation = true;
    if (argument == "--test-commands") options.commands = true;
    if (argument.starts_with(kDialogs) && argument.size() > kDialogs.size())
      options.dialog_answers = argument.substr(kDialogs.size());
  }
  return options;
}

}  // namespace korvanta
