/*
 * Queues the start arguments as opened files, in order and without filtering them.
 */
#include "shell/startup.hpp"

#include "shell/app.hpp"
#include "shell/opened_files.hpp"

namespace korvanta {

void setup_core(App& app, const std::vector<std::string>& args) {
  queue_opened_files(app, args);
}

}  // namespace korvanta
