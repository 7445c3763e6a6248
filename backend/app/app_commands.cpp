#include "app/app_commands.hpp"

#include "app/app.hpp"
#include "app/local_folders.hpp"
#include "app/opened_files.hpp"
#include "app/quit.hpp"
#include "explorer/explorer_windows.hpp"

namespace korvanta {

CommandList app_commands(App& app) {
  QuitState& quit = app.quit();
  DesktopPort& desktop = app.desktop();
  return {
      {"confirm_quit", Runs::Task, [&quit, &desktop](CommandContext&) { return confirm_quit(quit, desktop); }},
      {"set_unsaved_job", Runs::Task,
       [&quit](CommandContext& ctx) { return set_unsaved_job(quit, ctx.bool_arg("unsaved")); }},
      {"take_opened_files", Runs::Sync, [&app](CommandContext&) { return Json(take_opened_files(app)); }},
      {"open_folder", Runs::Task,
       [](CommandContext& ctx) {
         if (auto opened = open_folder(ctx.path_arg("path")); !opened) throw CommandError(opened.failure());
         return Json(nullptr);
       }},
      {"path_exists",
       Runs::Task,
       [](CommandContext& ctx) { return Json(path_exists(ctx.path_arg("path"))); },
       {kMainWindow, kExplorerWindow}},
  };
}

}  // namespace korvanta
