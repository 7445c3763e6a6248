/*
 * Builds the application around its desktop; the runtime gets at least four, even when
 * hardware_concurrency reports 0.
 */
#include "shell/app.hpp"

#include <thread>

#include "common/errors.hpp"

namespace korvanta {

App::App(DesktopPort& desktop) : desktop_(desktop), runtime_(std::max(4u, std::thread::hardware_concurrency())) {}

DbState& App::db() {
  if (!db_) throw CommandError("state not managed for field `db` on command");
  return *db_;
}

}  // namespace korvanta
