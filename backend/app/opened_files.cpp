#include "app/opened_files.hpp"

#include <system_error>

#include "app/app.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {

bool is_archive_argument(const std::string& argument) {
  if (!is_valid_utf8(argument) || !full_lowercase(argument).ends_with(".kovault")) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(argument, ec);
}

std::vector<std::string> vault_paths_from_args(const std::vector<std::string>& args) {
  std::vector<std::string> paths;
  for (const auto& arg : args)
    if (is_archive_argument(arg)) paths.push_back(arg);
  return paths;
}

void queue_opened_files(App& app, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  {
    std::lock_guard lock(app.opened_files().mutex);
    auto& list = app.opened_files().paths;
    list.insert(list.end(), paths.begin(), paths.end());
  }
  app.desktop().emit_all("open-file", nullptr);
}

std::vector<std::string> take_opened_files(App& app) {
  std::lock_guard lock(app.opened_files().mutex);
  return std::exchange(app.opened_files().paths, {});
}

void handle_second_instance(App& app, const std::vector<std::string>& args,
                            const std::filesystem::path& working_folder) {
  app.desktop().unminimize_window("main");
  app.desktop().focus_window("main");
  std::vector<std::string> paths;
  for (const auto& arg : args) {
    std::filesystem::path path = arg;
    if (path.is_relative()) {
      if (!working_folder.is_absolute()) continue;
      path = working_folder / path;
    }
    if (is_archive_argument(path.string())) paths.push_back(path.string());
  }
  queue_opened_files(app, paths);
}

}  // namespace korvanta
