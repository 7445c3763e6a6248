/*
 * Builds a GTK window around one web view and ties the signals of both to the desktop object. The
 * constructor sets the geometry, prepares scripts and settings, creates the view, connects the
 * signals and only then loads the page. A close request from the frame or from the page first asks
 * window_may_close, then saves the window state, and ends in the destroy signal, which reports the
 * window to the desktop. The handlers receive the AppWindow as a plain pointer, so it has to
 * outlive the native widgets.
 */
#include "desktop/app_window.hpp"

#include <fmt/format.h>

#include "common/json_call.hpp"
#include "desktop/command_channel.hpp"
#include "desktop/drag_drop.hpp"
#include "desktop/gtk_desktop.hpp"
#include "desktop/native_dialogs.hpp"
#include "desktop/navigation_guard.hpp"
#include "desktop/navigation_rules.hpp"
#include "desktop/page_drawing.hpp"
#include "desktop/page_scripts.hpp"
#include "desktop/quit_guard.hpp"
#include "desktop/read_route.hpp"

namespace korvanta {
namespace {

// A null world puts the script among the page's own scripts; a named one keeps its variables apart
// from them. Either way it runs at document start, before the page's scripts.
WebKitUserScript* top_frame_script(const char* source, const char* world) {
  if (world)
    return webkit_user_script_new_for_world(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr);
  return webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                nullptr, nullptr);
}

// Takes over the caller's reference: the manager holds its own, so this one is released here.
void add_script(WebKitUserContentManager* manager, WebKitUserScript* script) {
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  auto* window = static_cast<AppWindow*>(data);
  // TRUE stops the close. FALSE lets GTK go on to destroy the window, so the state has to be saved
  // before returning, while it can still be read.
  if (!window_may_close(window->desktop(), *window)) return TRUE;
  window->remember_state();
  return FALSE;
}

void on_destroy(GtkWidget*, gpointer data) {
  auto* window = static_cast<AppWindow*>(data);
  window->desktop().window_destroyed(window);
}

// The page asked to close its window (window.close(), or a driver closing the browsing context):
// the same as a close request of the frame.
void on_view_close(WebKitWebView*, gpointer data) {
  // gtk_widget_destroy sends no delete-event, so the question and the saving done in
  // on_delete_event are repeated here.
  auto* window = static_cast<AppWindow*>(data);
  if (!window_may_close(window->desktop(), *window)) return;
  window->remember_state();
  gtk_widget_destroy(GTK_WIDGET(window->window()));
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  auto* window = static_cast<AppWindow*>(data);
  // Set before the call, so that page_stopped_answering already finds the flag on the window.
  window->web_process_gone = true;
  page_stopped_answering(window->desktop(), *window);
}

// Whether the address is that page (its query and fragment aside).
bool shows_page(const char* uri, const std::string& page) {
  std::string_view address(uri ? uri : "");
  return address.substr(0, address.find_first_of("?#")) == page;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  // From the commit on, the view's address is that of the new page; at earlier events the load may
  // still fail or be redirected.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  // A page that loads again after its process ended can answer again.
  auto* window = static_cast<AppWindow*>(data);
  window->web_process_gone = false;
  // The route exists only once some window has opened it. It is told about foreign pages too, so
  // that its mark for this label is withdrawn when the window leaves its own page.
  if (ReadRoute* route = window->desktop().read_route())
    route->set_showing_own_page(window->label(), shows_page(webkit_web_view_get_uri(view), window->page()));
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  auto* window = static_cast<AppWindow*>(data);
  handle_script_dialog(window->desktop(), *window, dialog);
  // TRUE tells WebKit that the dialog is handled, so it shows none of its own.
  return TRUE;
}

// The rectangles of the display's screens.
std::vector<ScreenArea> screens() {
  std::vector<ScreenArea> areas;
  GdkDisplay* display = gdk_display_get_default();
  // Without a display the count is 0 and the list stays empty.
  for (int i = 0, n = display ? gdk_display_get_n_monitors(display) : 0; i < n; ++i) {
    GdkRectangle r{};
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &r);
    areas.push_back({r.x, r.y, r.width, r.height});
  }
  return areas;
}

}  // namespace

std::string page_address(const std::string& page) {
  // One leading slash is dropped, so "/a.html" and "a.html" give the same address. shows_page
  // compares with this exact text.
  return std::string(kPageOrigin) + "/" + (page.starts_with("/") ? page.substr(1) : page);
}

// Only the view is shown here; the window itself waits for present_first_time. The signals are
// connected before the load starts, so that its commit is not missed.
AppWindow::AppWindow(GtkDesktop& desktop, const WindowSpec& spec)
    : desktop_(desktop), label_(spec.label), page_(page_address(spec.page)) {
  window_ = gtk_application_window_new(desktop.application());
  gtk_window_set_title(window(), spec.title.c_str());
  gtk_window_set_resizable(window(), spec.resizable);
  apply_geometry(spec);
  build_view();
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(view_));
  connect_signals();
  webkit_web_view_load_uri(view_, page_.c_str());
}

void AppWindow::apply_geometry(const WindowSpec& spec) {
  GdkGeometry geometry{};
  // Each limit is given separately: GTK reads only those fields of the geometry whose hint bit is
  // set, so the zeros of an absent limit do no harm.
  int hints = 0;
  if (spec.min_size) {
    geometry.min_width = static_cast<int>(spec.min_size->width);
    geometry.min_height = static_cast<int>(spec.min_size->height);
    hints |= GDK_HINT_MIN_SIZE;
  }
  if (spec.max_size) {
    geometry.max_width = static_cast<int>(spec.max_size->width);
    geometry.max_height = static_cast<int>(spec.max_size->height);
    hints |= GDK_HINT_MAX_SIZE;
  }
  if (hints) gtk_window_set_geometry_hints(window(), nullptr, &geometry, static_cast<GdkWindowHints>(hints));

  auto restored = desktop_.window_states().restore(label_);
  // A saved place may lie on a screen that is no longer attached. Then the whole saved state is
  // dropped, maximized and fullscreen included, and the spec decides size and position.
  if (!restored || !lies_on_a_screen(*restored, screens())) {
    gtk_window_set_default_size(window(), static_cast<int>(spec.size.width), static_cast<int>(spec.size.height));
    if (spec.centered) gtk_window_set_position(window(), GTK_WIN_POS_CENTER);
    return;
  }
  gtk_window_set_default_size(window(), restored->width, restored->height);
  gtk_window_move(window(), restored->x, restored->y);
  gtk_window_set_decorated(window(), restored->decorated);
  // The window is not shown yet; GTK remembers both requests and applies them when the window is
  // mapped.
  if (restored->maximized) gtk_window_maximize(window());
  if (restored->fullscreen) gtk_window_fullscreen(window());
}

// Scripts and the command channel are added to the manager before the view exists, so the first
// page already finds them. The bridge runs in the shell's own world, the other scripts in the
// page's.
void AppWindow::build_view() {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  add_script(manager, top_frame_script(kBridgeScript, kShellWorld));
  add_script(manager, top_frame_script(kShellScript, nullptr));
  if (desktop_.context().permissions->find("shell:open", label_))
    add_script(manager, top_frame_script(kOpenLinksScript, nullptr));
  add_read_route(manager);
  connect_command_channel(manager, *this);

  WebKitSettings* settings = webkit_settings_new_with_settings(
      "enable-developer-extras", FALSE, "enable-javascript", TRUE, "javascript-can-open-windows-automatically", FALSE,
      "enable-back-forward-navigation-gestures", FALSE, "enable-dns-prefetching", FALSE,
      "enable-write-console-messages-to-stdout",
      desktop_.harness().commands ? TRUE : FALSE, nullptr);
  if (draws_without_compositor(label_))
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // The context, the content manager and the automation flag can be set only during construction,
  // hence g_object_new with properties and no setters afterwards.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", desktop_.web_context(), "user-content-manager",
                                       manager, "settings", settings, "is-controlled-by-automation",
                                       desktop_.harness().automation ? TRUE : FALSE, nullptr));
  // The view holds its own references by now; these are the ones from creation.
  g_object_unref(settings);
  g_object_unref(manager);
  install_navigation_guards(view_);
  install_drop_handling(*this);
}

// The explorer window, whose page reads the user's mail files in ranges, learns the address of its
// reads on the loopback road, in the top frame of its own page only.
void AppWindow::add_read_route(WebKitUserContentManager* manager) {
  if (label_ != "explorer") return;
  std::string address = desktop_.open_read_route().address_for(label_);
  if (address.empty()) return;
  // Doubled braces are fmt's escape for single ones, and json_text quotes both values as script
  // literals. The address test runs in every document loaded in the top frame, so a different page
  // shown in this window does not get the property.
  std::string script = fmt::format(
      "if (location.href.split(/[?#]/)[0] === {}) "
      "Object.defineProperty(window, \"__korvantaReadRoute\", {{value: {}}});",
      json_text(page_), json_text(address));
  add_script(manager, top_frame_script(script.c_str(), nullptr));
}

void AppWindow::connect_signals() {
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete_event), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(on_script_dialog), this);
}

void AppWindow::present_first_time(bool visible) {
  if (visible) gtk_window_present(window());
}

void AppWindow::remember_state() { desktop_.window_states().remember(label_, current_state()); }

WindowState AppWindow::current_state() const {
  WindowState state;
  gtk_window_get_position(window(), &state.x, &state.y);
  gtk_window_get_size(window(), &state.width, &state.height);
  state.maximized = gtk_window_is_maximized(window());
  state.visible = gtk_widget_get_visible(window_);
  state.decorated = gtk_window_get_decorated(window());
  // There is no GdkWindow until the widget is realized; until then the window counts as not
  // fullscreen.
  GdkWindow* native = gtk_widget_get_window(window_);
  state.fullscreen = native && (gdk_window_get_state(native) & GDK_WINDOW_STATE_FULLSCREEN);
  return state;
}

}  // namespace korvanta
