#pragma once
#include <atomic>
#include <memory>

namespace korvanta {

// What decides whether quitting waits for the page.
struct QuitState {
  std::shared_ptr<std::atomic<bool>> quit_confirmed = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> unsaved_job = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace korvanta
