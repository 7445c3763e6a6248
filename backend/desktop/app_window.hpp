#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "desktop/window_state.hpp"
#include "shell/desktop_requests.hpp"

namespace korvanta {

class GtkDesktop;

// How far the last "quit-requested" to a window's page got.
enum class QuitRequest {
  None,         // none was sent
  Waiting,      // sent; the page has not taken it yet
  Delivered,    // the page's listeners received it
  Undelivered,  // the page could not take it (no listener, or its script failed)
};

// One top-level window with its web view. The native window owns the view; this object lives
// until the native window is destroyed.
class AppWindow {
 public:
  AppWindow(GtkDesktop& desktop, const WindowSpec& spec);
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  const std::string& label() const { return label_; }
  // The address of the page the window was built with (no other page is its own).
  const std::string& page() const { return page_; }
  GtkWindow* window() const { return GTK_WINDOW(window_); }
  WebKitWebView* view() const { return view_; }
  GtkDesktop& desktop() { return desktop_; }

  // Shows the window unless it was built hidden (then show_window shows it later).
  void present_first_time(bool visible);
  WindowState current_state() const;
  // Hands the window's present state to the window-state service (before it closes).
  void remember_state();

  // The page's web process ended (crashed or was ended); the page cannot answer until reloaded.
  bool web_process_gone = false;
  QuitRequest quit_request = QuitRequest::None;
  // A drag of files is over the window (the page was told "enter").
  bool drag_inside = false;
  bool drop_pending = false;

 private:
  void build_view();
  void add_read_route(WebKitUserContentManager* manager);
  void apply_geometry(const WindowSpec& spec);
  void connect_signals();

  GtkDesktop& desktop_;
  std::string label_;
  std::string page_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

// The address of an embedded page: "korvanta://localhost/" + page.
std::string page_address(const std::string& page);

}  // namespace korvanta
