#include "shell/app.hpp"
#include "shell/command_lists.hpp"
#include "shell/opened_files.hpp"

namespace korvanta {

CommandList shell_commands() {
  return {
      {"take_opened_files", Runs::Sync, [](CommandContext& ctx) { return Json(take_opened_files(ctx.app())); }},
  };
}

}  // namespace korvanta
