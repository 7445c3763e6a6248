#include "desktop/drag_drop.hpp"

#include <gtk/gtk.h>

#include <sstream>

#include "app/quit.hpp"
#include "desktop/app_window.hpp"
#include "desktop/gtk_desktop.hpp"

namespace korvanta {
namespace {

constexpr const char* kDropEvent = "korvanta://drag-drop";

bool carries_files(GdkDragContext* context) {
  GdkAtom uri_list = gdk_atom_intern_static_string("text/uri-list");
  for (GList* t = gdk_drag_context_list_targets(context); t; t = t->next)
    if (GDK_POINTER_TO_ATOM(t->data) == uri_list) return true;
  return false;
}

void tell_page(AppWindow& window, const char* type, const std::vector<std::filesystem::path>& paths, int x, int y) {
  Json list = Json::array();
  for (const auto& p : paths) list.push_back(p.string());
  window.desktop().deliver(window, kDropEvent, {{"type", type}, {"paths", list}, {"position", {{"x", x}, {"y", y}}}});
}

gboolean on_drag_motion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
  if (!carries_files(context)) return FALSE;
  auto* window = static_cast<AppWindow*>(data);
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  tell_page(*window, window->drag_inside ? "over" : "enter", {}, x, y);
  window->drag_inside = true;
  return TRUE;
}

void on_drag_leave(GtkWidget* widget, GdkDragContext* context, guint, gpointer data) {
  auto* window = static_cast<AppWindow*>(data);
  if (!window->drag_inside || !carries_files(context)) return;
  window->drag_inside = false;
  if (!window->drop_pending) tell_page(*window, "leave", {}, 0, 0);
  g_signal_stop_emission_by_name(widget, "drag-leave");
}

gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer data) {
  if (!carries_files(context)) return FALSE;
  static_cast<AppWindow*>(data)->drop_pending = true;
  gtk_drag_get_data(widget, context, gdk_atom_intern_static_string("text/uri-list"), time);
  return TRUE;
}

void on_drag_data_received(GtkWidget* widget, GdkDragContext* context, gint x, gint y, GtkSelectionData* selection,
                           guint, guint time, gpointer data) {
  auto* window = static_cast<AppWindow*>(data);
  if (!window->drop_pending) return;
  window->drop_pending = false;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  const guchar* raw = gtk_selection_data_get_data(selection);
  int length = gtk_selection_data_get_length(selection);
  auto paths = paths_from_uri_list(raw && length > 0 ? std::string(reinterpret_cast<const char*>(raw), length) : "");
  gtk_drag_finish(context, !paths.empty(), FALSE, time);
  handle_file_drop(window->desktop().app(), window->label(), paths);
  tell_page(*window, "drop", paths, x, y);
}

}  // namespace

std::vector<std::filesystem::path> paths_from_uri_list(const std::string& text) {
  std::vector<std::filesystem::path> paths;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (char* path = g_filename_from_uri(line.c_str(), nullptr, nullptr)) {
      paths.emplace_back(path);
      g_free(path);
    }
  }
  return paths;
}

void install_drop_handling(AppWindow& window) {
  GtkWidget* view = GTK_WIDGET(window.view());
  g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), &window);
  g_signal_connect(view, "drag-leave", G_CALLBACK(on_drag_leave), &window);
  g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), &window);
  g_signal_connect(view, "drag-data-received", G_CALLBACK(on_drag_data_received), &window);
}

}  // namespace korvanta
