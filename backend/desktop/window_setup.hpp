#pragma once
#include "config/app_context.hpp"
#include "shell/desktop_requests.hpp"

namespace korvanta {

// The window the desktop layer builds from a window record of the built-in configuration.
WindowSpec window_spec_of(const WindowConfig& config);

}  // namespace korvanta
