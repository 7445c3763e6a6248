#include "app/app.hpp"

#include <thread>

#include "accounts/accounts_commands.hpp"
#include "accounts/keystore.hpp"
#include "app/app_commands.hpp"
#include "app/saved_job_ids.hpp"
#include "archives/archives_commands.hpp"
#include "discovery/discovery_commands.hpp"
#include "explorer/explorer_commands.hpp"
#include "jobs/job_commands.hpp"
#include "jobs/progress_answers.hpp"
#include "migration/migration_commands.hpp"
#include "preflight/preflight_commands.hpp"
#include "verification/verification_commands.hpp"

namespace korvanta {

App::App(DesktopPort& desktop)
    : desktop_(desktop),
      vault_(std::make_shared<SecretServiceKeystore>()),
      commands_(build_commands()),
      runtime_(std::max(4u, std::thread::hardware_concurrency())),
      gate_(commands_, runtime_) {}

CommandList App::build_commands() {
  CommandList all;
  auto add = [&all](CommandList list) {
    for (auto& entry : list) all.push_back(std::move(entry));
  };
  add(app_commands(*this));
  add(store_commands(store_));
  add(vault_commands(vault_, saved_job_ids(store_)));
  add(explorer_commands(explorer_, *written_paths_, desktop_));
  add(archives_commands({archives_, *written_paths_, desktop_, explorer_}));
  add(preflight_commands(preflight_));
  add(job_commands(JobStartPlace{jobs_, preflight_, *written_paths_, exit_cleanup_, runtime_}));
  add(discovery_commands());
  add(oauth_commands());
  add(verification_commands());
  add(migration_commands([this] { return run_log_lines(jobs_); }));
  return all;
}

}  // namespace korvanta
