#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "common/json.hpp"

namespace korvanta {

// The explorer window's shared state: the folders the user opened (the allow-list of every
// explorer file command), the pending explorer request and the pending print document.
struct ExplorerState {
  std::mutex mutex;
  std::vector<std::filesystem::path> allowed_roots;
  std::optional<Json> pending_request;
  std::optional<Json> pending_print;
};

}  // namespace korvanta
