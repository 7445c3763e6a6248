/*
 * Copies a configuration record into a window spec field by field, carrying each optional size
 * limit over on its own, so a record with just one limit gives a spec with just that one.
 */
#include "desktop/window_setup.hpp"

namespace korvanta {

WindowSpec window_spec_of(const WindowConfig& config) {
  WindowSpec spec;
  spec.label = config.label;
  spec.page = config.page;
  spec.title = config.title;
  spec.size = {config.size.width, config.size.height};
  if (config.min_size) spec.min_size = WindowSpec::Size{config.min_size->width, config.min_size->height};
  if (config.max_size) spec.max_size = WindowSpec::Size{config.max_size->width, config.max_size->height};
  spec.resizable = config.resizable;
  spec.visible = config.visible;
  spec.centered = config.centered;
  return spec;
}

}  // namespace korvanta
