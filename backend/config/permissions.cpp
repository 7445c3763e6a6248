/*
 * Decides which window may call which operation and which paths a file operation may touch. The
 * table is built once, on first use, and searched by operation and window label; an entry found
 * there may carry a scope, whose admits() judges the path. The path and a pattern's folder both go
 * through weakly_canonical before they are compared, so links and ".." are resolved alike on both
 * sides.
 */
#include "config/permissions.hpp"

#include <algorithm>
#include <initializer_list>

#include "config/known_folders.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// The pattern's path with its placeholder replaced, and whether it admits a whole subtree.
struct ResolvedPattern {
  fs::path base;
  bool subtree = false;
};

std::optional<ResolvedPattern> resolve_pattern(std::string_view pattern) {
  auto slash = pattern.find('/');
  auto folder = known_folder(pattern.substr(0, slash));
  if (!folder) return std::nullopt;
  std::string_view rest = slash == std::string_view::npos ? "" : pattern.substr(slash + 1);
  ResolvedPattern resolved;
  if (rest == "**" || rest.ends_with("/**")) {
    resolved.subtree = true;
    rest.remove_suffix(rest == "**" ? 2 : 3);
  }
  std::error_code ec;
  // Unlike canonical, weakly_canonical accepts a folder that does not exist yet.
  resolved.base = fs::weakly_canonical(*folder / rest, ec);
  if (ec) return std::nullopt;
  return resolved;
}

bool matches(std::string_view pattern, const fs::path& canonical) {
  auto resolved = resolve_pattern(pattern);
  if (!resolved) return false;
  if (canonical == resolved->base) return true;
  return resolved->subtree && is_within_folder(canonical, resolved->base);
}

// The placeholders stay as text here and are resolved at each check, so building the table looks
// up no folder.
const FileScope kUserKorvantaFolders{
    .allow = {"$DOWNLOAD/korvanta/**", "$DOCUMENT/korvanta/**", "$DESKTOP/korvanta/**"},
    .deny = {},
};
const FileScope& kWriteTextScope = kUserKorvantaFolders;
const FileScope& kCreateFolderScope = kUserKorvantaFolders;

void add(std::vector<Permission>& table, std::string_view service, std::initializer_list<std::string_view> operations,
         std::initializer_list<std::string_view> windows) {
  // The scope is null for entries made here, which is why build_table() pushes the two file
  // operations directly.
  for (auto op : operations)
    table.push_back({std::string(service) + ":" + std::string(op), {windows.begin(), windows.end()}, nullptr});
}

std::vector<Permission> build_table() {
  std::vector<Permission> t;
  add(t, "app", {"bundle_type", "identifier", "name", "version", "shell_version", "register_listener", "remove_listener"},
      {"main"});
  add(t, "clipboard", {"write_text"}, {"main", "explorer"});
  add(t, "dialog", {"ask", "confirm", "message", "open", "save"}, {"main"});
  add(t, "event", {"emit", "emit_to", "listen", "unlisten"}, {"main", "explorer", "print"});
  t.push_back({"fs:write_text_file", {"main"}, &kWriteTextScope});
  t.push_back({"fs:mkdir", {"main"}, &kCreateFolderScope});
  add(t, "image", {"new", "from_bytes", "from_path", "rgba", "size"}, {"main"});
  add(t, "menu",
      {"new", "create_default", "append", "prepend", "insert", "remove", "remove_at", "items", "get", "popup", "text",
       "set_text", "is_enabled", "set_enabled", "is_checked", "set_checked", "set_accelerator", "set_icon",
       "set_as_app_menu", "set_as_window_menu", "set_as_help_menu", "set_as_windows_menu"},
      {"main"});
  add(t, "path",
      {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename", "is_absolute"}, {"main"});
  add(t, "resources", {"close"}, {"main"});
  add(t, "shell", {"open"}, {"main", "explorer"});
  add(t, "tray",
      {"new", "get_by_id", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu", "set_tooltip", "set_title",
       "set_visible", "set_temp_dir_path", "set_show_menu_on_left_click"},
      {"main"});
  add(t, "webview", {"get_all_webviews", "webview_position", "webview_size", "toggle_devtools"}, {"main"});
  add(t, "webview", {"print"}, {"main", "print"});
  add(t, "window",
      {"get_all_windows", "available_monitors", "current_monitor", "primary_monitor", "monitor_from_point",
       "cursor_position", "scale_factor", "inner_position", "outer_position", "inner_size", "outer_size", "title",
       "theme", "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated", "is_resizable",
       "is_maximizable", "is_minimizable", "is_closable", "is_visible", "is_enabled", "is_always_on_top",
       "toggle_maximize"},
      {"main"});
  // The windows differ from the group above: main may set the focus, but has no entry for closing
  // or for setting a title.
  add(t, "window", {"set_focus"}, {"main", "explorer"});
  add(t, "window", {"close"}, {"explorer", "print"});
  add(t, "window", {"set_title"}, {"explorer"});
  return t;
}

}  // namespace

bool is_within_folder(const fs::path& path, const fs::path& folder) {
  // The walk stops at the first differing name, and the path lies within when the folder's names
  // are used up. "/d/korvanta2/a" is not within "/d/korvanta", although the text begins alike,
  // because "korvanta2" is another name.
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return f == folder.end();
}

bool FileScope::admits(const fs::path& path) const {
  // A relative path is refused before resolving, so the working directory plays no part.
  if (!path.is_absolute()) return false;
  std::error_code ec;
  auto canonical = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto hit = [&](const std::string& pattern) { return matches(pattern, canonical); };
  // A deny match outweighs an allow match, and an empty allow list admits nothing.
  return std::any_of(allow.begin(), allow.end(), hit) && std::none_of(deny.begin(), deny.end(), hit);
}

const Permission* PermissionTable::find(std::string_view operation, std::string_view label) const {
  // An entry that names the operation but not the window does not end the search, so an operation
  // may be spread over several entries.
  for (const auto& entry : entries_)
    if (entry.operation == operation && std::find(entry.windows.begin(), entry.windows.end(), label) != entry.windows.end())
      return &entry;
  return nullptr;
}

const PermissionTable& built_in_permissions() {
  // The table lives until the program ends, so pointers to its entries can be kept.
  static const PermissionTable table(build_table());
  return table;
}

std::string acl_refusal_text(std::string_view operation) {
  return "Command " + std::string(operation) + " not allowed by ACL";
}

std::string forbidden_path_text(const fs::path& path) { return "forbidden path: " + path.string(); }

}  // namespace korvanta
