/*
 * Asks GLib for the configured folder first and falls back to a fixed name under the home folder.
 */
#include "config/known_folders.hpp"

#include <glib.h>

namespace korvanta {
namespace {

std::optional<std::filesystem::path> user_folder(GUserDirectory kind, const char* usual_name) {
  if (const char* configured = g_get_user_special_dir(kind); configured && *configured) return configured;
  const char* home = g_get_home_dir();
  // An empty home would otherwise yield a relative path such as "Downloads".
  if (!home || !*home) return std::nullopt;
  return std::filesystem::path(home) / usual_name;
}

}  // namespace

std::optional<std::filesystem::path> downloads_folder() { return user_folder(G_USER_DIRECTORY_DOWNLOAD, "Downloads"); }
std::optional<std::filesystem::path> documents_folder() { return user_folder(G_USER_DIRECTORY_DOCUMENTS, "Documents"); }
std::optional<std::filesystem::path> desktop_folder() { return user_folder(G_USER_DIRECTORY_DESKTOP, "Desktop"); }

// The match is exact and case-sensitive; a pattern must be cut at its first slash before it is
// looked up here.
std::optional<std::filesystem::path> known_folder(std::string_view placeholder) {
  if (placeholder == "$DOWNLOAD") return downloads_folder();
  if (placeholder == "$DOCUMENT") return documents_folder();
  if (placeholder == "$DESKTOP") return desktop_folder();
  return std::nullopt;
}

}  // namespace korvanta
