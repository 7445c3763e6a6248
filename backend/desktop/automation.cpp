/*
 * Allows automation on the web context and equips each driver session as it starts. The session
 * gets the product name and version, and its request for a web view is answered with the existing
 * "main" view instead of a new one.
 */
#include "desktop/automation.hpp"

#include <webkit2/webkit2.h>

#include "desktop/app_window.hpp"
#include "desktop/gtk_desktop.hpp"

namespace korvanta {
namespace {

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
  AppWindow* main = static_cast<GtkDesktop*>(data)->find("main");
  // Null when there is no "main" window, so the session gets no view.
  return main ? main->view() : nullptr;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto& desktop = *static_cast<GtkDesktop*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, desktop.context().product_name.c_str());
  const auto& v = desktop.context().version;
  webkit_application_info_set_version(info, v.major, v.minor, v.patch);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), data);
}

}  // namespace

void allow_automation(GtkDesktop& desktop) {
  webkit_web_context_set_automation_allowed(desktop.web_context(), TRUE);
  // The handler keeps a plain pointer, so the desktop must outlive the connection.
  g_signal_connect(desktop.web_context(), "automation-started", G_CALLBACK(on_automation_started), &desktop);
}

}  // namespace korvanta
