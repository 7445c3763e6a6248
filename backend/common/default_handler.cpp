#include "common/default_handler.hpp"

#include <gio/gio.h>

#include <memory>
#include <stdexcept>

namespace korvanta {

void open_with_default_handler(const std::string& uri) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return;
  std::string text = error ? error->message : "no handler";
  g_clear_error(&error);
  throw std::runtime_error(text);
}

std::string file_uri(const std::filesystem::path& path) {
  GError* error = nullptr;
  std::unique_ptr<gchar, decltype(&g_free)> uri(
      g_filename_to_uri(std::filesystem::absolute(path).c_str(), nullptr, &error), g_free);
  if (!uri) {
    std::string text = error ? error->message : "not a local path";
    g_clear_error(&error);
    throw std::runtime_error(text);
  }
  return uri.get();
}

}  // namespace korvanta
