#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/app_context.hpp"
#include "desktop/harness_options.hpp"
#include "desktop/path_grants.hpp"
#include "desktop/read_route.hpp"
#include "desktop/window_state.hpp"
#include "shell/desktop_port.hpp"
#include "shell/scripted_dialogs.hpp"

namespace korvanta {

class App;
class AppWindow;

// The desktop of the windowed program, over GTK 3 and WebKitGTK: one web context for all
// windows (so their pages share local storage), the windows by label, events to pages, dialogs
// and the end of the program. Window and web-view objects are touched only on the event-loop
// thread; the DesktopPort members may be called from any thread.
class GtkDesktop : public DesktopPort {
 public:
  GtkDesktop(GtkApplication* application, const AppContext& context, HarnessOptions harness);
  ~GtkDesktop() override;
  GtkDesktop(const GtkDesktop&) = delete;
  GtkDesktop& operator=(const GtkDesktop&) = delete;

  // Creates the web context with its page scheme and the dialog and icon settings; called once
  // when the toolkit is ready in the first instance (never in a second start).
  void start_services();

  // The application whose commands the pages call; set once before the event loop runs.
  void attach(App& app) { app_ = &app; }
  App& app() { return *app_; }
  const AppContext& context() const { return context_; }
  const HarnessOptions& harness() const { return harness_; }
  GtkApplication* application() { return application_; }
  WebKitWebContext* web_context() { return web_context_; }
  ScriptedDialogs* scripted_dialogs() { return dialogs_.get(); }
  WindowStateStore& window_states() { return window_states_; }
  PathGrants& grants() { return grants_; }
  // The loopback road of `explorer_read`; none until a window first needs it.
  ReadRoute* read_route() { return read_route_.get(); }
  ReadRoute& open_read_route();

  // DesktopPort.
  void emit_all(const std::string& event, const Json& payload) override;
  void emit_to(const std::string& label, const std::string& event, const Json& payload) override;
  void run_on_main(std::function<void()> work) override;
  void exit_app(int code) override;
  bool has_window(const std::string& label) override;
  bool build_window(const WindowSpec& spec) override;
  void set_window_title(const std::string& label, const std::string& title) override;
  void unminimize_window(const std::string& label) override;
  void show_window(const std::string& label) override;
  void focus_window(const std::string& label) override;
  std::optional<std::vector<std::string>> open_dialog(const OpenDialogRequest& request) override;
  std::optional<std::string> save_dialog(const SaveDialogRequest& request) override;

  // Event-loop thread only.
  AppWindow* find(const std::string& label);
  AppWindow* find(WebKitWebView* view);
  // Builds and shows (unless its window record says hidden) a window; null when it cannot be built.
  AppWindow* create_window(const WindowSpec& spec);
  std::vector<AppWindow*> windows();
  // Called by a window whose native window is being destroyed.
  void window_destroyed(AppWindow* window);
  // Sends an event to the page of one window.
  void deliver(AppWindow& window, const std::string& event, const Json& payload);
  // Remembers the state of every open window and writes the window-state file.
  void save_window_states();

  // The exit code the event loop ended with; none while the program runs.
  std::optional<int> exit_code() const { return exit_code_; }
  void quit(int code);

 private:
  void create_web_context();
  void check_for_last_window();

  GtkApplication* application_;
  const AppContext& context_;
  HarnessOptions harness_;
  App* app_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  WindowStateStore window_states_;
  PathGrants grants_;
  std::unique_ptr<ReadRoute> read_route_;
  std::map<std::string, std::unique_ptr<AppWindow>> windows_;
  std::optional<int> exit_code_;
};

}  // namespace korvanta
