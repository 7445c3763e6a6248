#include "app/opened_files.hpp"

#include <system_error>

#include "app/app.hpp"
#include "common/unicode_text.hpp"
#include "explorer/explorer_windows.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

// The arguments as paths, a relative one taken against the working folder and passed over
// without an absolute one.
std::vector<std::filesystem::path> absolute_arguments(const std::vector<std::string>& args,
                                                      const std::filesystem::path& working_folder) {
  std::vector<std::filesystem::path> paths;
  for (const auto& arg : args) {
    std::filesystem::path path = arg;
    if (path.is_relative()) {
      if (!working_folder.is_absolute()) continue;
      path = working_folder / path;
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

bool is_archive_argument(const std::string& argument) {
  if (!is_valid_utf8(argument) || !full_lowercase(argument).ends_with(".kovault")) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(argument, ec);
}

bool is_mail_file_argument(const std::string& argument) {
  if (!is_valid_utf8(argument)) return false;
  std::string lower = full_lowercase(argument);
  bool mail = false;
  for (const char* ending : {".eml", ".mbox", ".msg", ".pst", ".ost", ".olm"}) mail = mail || lower.ends_with(ending);
  std::error_code ec;
  return mail && std::filesystem::is_regular_file(argument, ec);
}

void open_mail_file_arguments(App& app, const std::vector<std::string>& args,
                              const std::filesystem::path& working_folder) {
  std::vector<Json> requests;
  for (const auto& path : absolute_arguments(args, working_folder)) {
    if (!is_mail_file_argument(path.string())) continue;
    allow_explorer_root(app.explorer(), path);
    requests.push_back(Json{{"kind", "folder"}, {"path", path.string()}});
  }
  if (requests.empty()) return;
  // The opening waits for the window event loop, so it runs as a task, never on that loop.
  app.runtime().submit([&app, requests = std::move(requests)]() mutable {
    open_explorer_queued(app.explorer(), app.desktop(), std::move(requests));
  });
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
  for (const auto& path : absolute_arguments(args, working_folder))
    if (is_archive_argument(path.string())) paths.push_back(path.string());
  queue_opened_files(app, paths);
  open_mail_file_arguments(app, args, working_folder);
}

}  // namespace korvanta
