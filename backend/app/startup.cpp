#include "app/startup.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/app.hpp"
#include "app/opened_files.hpp"
#include "common/tasks.hpp"
#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"
#include "store/database_opening.hpp"

namespace korvanta {

void setup_core(App& app, const std::vector<std::string>& args) {
  queue_opened_files(app, vault_paths_from_args(args));
  std::error_code ec;
  open_mail_file_arguments(app, args, std::filesystem::current_path(ec));
  app.store().take(open_app_database());
  // The window shows the problem and offers a new database; the reason also goes to the log.
  if (auto problem = app.store().problem()) std::cerr << problem_text(*problem) << std::endl;
  cleanup_stale_token_files();
  start_detached(prepare_sidecar_in_background);
}

void cleanup_stale_token_files() {
  std::error_code ec;
  std::filesystem::directory_iterator entries(imapsync_tmp_dir(), ec);
  if (ec) return;
  for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    if (it->path().filename().native().starts_with("korvanta-token-")) ::unlink(it->path().c_str());
  }
}

void prepare_sidecar_in_background() {
  std::error_code ec;
  std::filesystem::remove_all(imapsync_bundle_dir().parent_path() / "imapsync-logs", ec);
  (void)install_imapsync_bundle();
}

}  // namespace korvanta
