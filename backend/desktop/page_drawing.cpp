/*
 * Looks for a GPU render node and, where there is none, turns WebKit to CPU drawing and one window
 * away from the compositor.
 */
#include "desktop/page_drawing.hpp"

#include <glib.h>

#include <system_error>

namespace korvanta {

bool has_render_node(const std::filesystem::path& dri) {
  std::error_code error;
  // A missing or unreadable folder sets `error` instead of throwing and counts as no render node.
  for (std::filesystem::directory_iterator it(dri, error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

void choose_page_drawing(const std::filesystem::path& dri) {
  if (!has_render_node(dri)) g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
}

bool draws_without_compositor(std::string_view label, const std::filesystem::path& dri) {
  return label == "explorer" && !has_render_node(dri);
}

}  // namespace korvanta
