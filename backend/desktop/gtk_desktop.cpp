#include "desktop/gtk_desktop.hpp"

#include "app/app.hpp"
#include "app/quit.hpp"
#include "common/app_paths.hpp"
#include "common/json_call.hpp"
#include "desktop/app_window.hpp"
#include "desktop/automation.hpp"
#include "desktop/downloads.hpp"
#include "desktop/main_thread.hpp"
#include "desktop/native_dialogs.hpp"
#include "desktop/navigation_rules.hpp"
#include "desktop/page_scheme.hpp"
#include "desktop/preferred_languages.hpp"

namespace korvanta {
namespace {

constexpr const char* kDispatchBody =
    "const shell = window.__korvantaShell; return shell ? shell.dispatch(event, payload) : 0;";


void set_default_icon(const std::vector<std::uint8_t>& rgba) {
  if (rgba.size() != AppContext::kIconSize * AppContext::kIconSize * 4) return;
  GBytes* bytes = g_bytes_new(rgba.data(), rgba.size());
  GdkPixbuf* icon = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, AppContext::kIconSize,
                                              AppContext::kIconSize, AppContext::kIconSize * 4);
  gtk_window_set_default_icon(icon);
  g_object_unref(icon);
  g_bytes_unref(bytes);
}

struct Delivery {
  GtkDesktop* desktop;
  std::string label;
  bool quit_request;
};

void on_delivered(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Delivery> delivery(static_cast<Delivery*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  int listeners = 0;
  if (value) {
    listeners = jsc_value_is_number(value) ? jsc_value_to_int32(value) : 0;
    g_object_unref(value);
  }
  g_clear_error(&error);  // a page that could not take the event counts as one without listeners
  if (!delivery->quit_request) return;
  if (AppWindow* window = delivery->desktop->find(delivery->label))
    window->quit_request = listeners > 0 ? QuitRequest::Delivered : QuitRequest::Undelivered;
}

}  // namespace

GtkDesktop::GtkDesktop(GtkApplication* application, const AppContext& context, HarnessOptions harness)
    : application_(application),
      context_(context),
      harness_(std::move(harness)),
      window_states_(app_data_dir() / "window-state.json", {"print"}) {}

void GtkDesktop::start_services() {
  if (harness_.dialog_answers) dialogs_ = std::make_unique<ScriptedDialogs>(*harness_.dialog_answers);
  set_default_icon(context_.default_icon);
  create_web_context();
}

ReadRoute& GtkDesktop::open_read_route() {
  if (!read_route_) read_route_ = std::make_unique<ReadRoute>(*this);
  return *read_route_;
}

namespace {
// The pages see the user's languages as the system names them (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), also where the program itself runs in the C locale for want of the user's.
void set_preferred_languages(WebKitWebContext* context) {
  std::vector<std::string> tags = preferred_languages(g_get_language_names());
  if (tags.empty()) return;
  std::vector<const char*> list;
  for (const std::string& tag : tags) list.push_back(tag.c_str());
  list.push_back(nullptr);
  webkit_web_context_set_preferred_languages(context, list.data());
}
}  // namespace

GtkDesktop::~GtkDesktop() {
  if (web_context_) g_object_unref(web_context_);
}

void GtkDesktop::create_web_context() {
  auto data = (app_data_dir() / "webview").string();
  auto cache = (std::filesystem::path(g_get_user_cache_dir()) / kAppIdentifier).string();
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  web_context_ = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  set_preferred_languages(web_context_);
  register_page_scheme(*this);
  save_downloads_in_downloads_folder(*this);
  if (harness_.automation) allow_automation(*this);
}

// DesktopPort -----------------------------------------------------------------------------

void GtkDesktop::emit_all(const std::string& event, const Json& payload) {
  post_to_main([this, event, payload] {
    for (AppWindow* window : windows()) deliver(*window, event, payload);
  });
}

void GtkDesktop::emit_to(const std::string& label, const std::string& event, const Json& payload) {
  post_to_main([this, label, event, payload] {
    if (AppWindow* window = find(label)) deliver(*window, event, payload);
  });
}

void GtkDesktop::run_on_main(std::function<void()> work) { post_to_main(std::move(work)); }

void GtkDesktop::exit_app(int code) {
  post_to_main([this, code] { quit(code); });
}

bool GtkDesktop::has_window(const std::string& label) {
  return run_on_main_and_wait([&] { return find(label) != nullptr; });
}

bool GtkDesktop::build_window(const WindowSpec& spec) {
  return run_on_main_and_wait([&] { return create_window(spec) != nullptr; });
}

void GtkDesktop::set_window_title(const std::string& label, const std::string& title) {
  run_on_main_and_wait([&] {
    if (AppWindow* window = find(label)) gtk_window_set_title(window->window(), title.c_str());
  });
}

void GtkDesktop::unminimize_window(const std::string& label) {
  run_on_main_and_wait([&] {
    if (AppWindow* window = find(label)) gtk_window_deiconify(window->window());
  });
}

void GtkDesktop::show_window(const std::string& label) {
  run_on_main_and_wait([&] {
    if (AppWindow* window = find(label)) gtk_widget_show(GTK_WIDGET(window->window()));
  });
}

void GtkDesktop::focus_window(const std::string& label) {
  run_on_main_and_wait([&] {
    if (AppWindow* window = find(label)) gtk_window_present(window->window());
  });
}

std::optional<std::vector<std::string>> GtkDesktop::open_dialog(const OpenDialogRequest& request) {
  using Answer = std::optional<std::vector<std::string>>;
  return wait_for_main<Answer>([this, request](std::function<void(Answer)> done) {
    show_open_dialog(*this, request, std::move(done));
  });
}

std::optional<std::string> GtkDesktop::save_dialog(const SaveDialogRequest& request) {
  using Answer = std::optional<std::string>;
  return wait_for_main<Answer>([this, request](std::function<void(Answer)> done) {
    show_save_dialog(*this, request, std::move(done));
  });
}

// Windows ------------------------------------------------------------------------------------

AppWindow* GtkDesktop::find(const std::string& label) {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

AppWindow* GtkDesktop::find(WebKitWebView* view) {
  for (auto& [label, window] : windows_)
    if (window->view() == view) return window.get();
  return nullptr;
}

std::vector<AppWindow*> GtkDesktop::windows() {
  std::vector<AppWindow*> all;
  for (auto& [label, window] : windows_) all.push_back(window.get());
  return all;
}

AppWindow* GtkDesktop::create_window(const WindowSpec& spec) {
  if (spec.label.empty() || find(spec.label) || !context_.assets.find("/" + spec.page)) return nullptr;
  auto window = std::make_unique<AppWindow>(*this, spec);
  AppWindow* created = window.get();
  windows_[spec.label] = std::move(window);
  created->present_first_time(spec.visible);
  return created;
}

void GtkDesktop::window_destroyed(AppWindow* window) {
  auto it = windows_.find(window->label());
  if (it == windows_.end() || it->second.get() != window) return;
  auto owned = std::move(it->second);
  windows_.erase(it);
  if (read_route_) read_route_->forget(owned->label());
  // Destroying "main" closes the other two windows at once, without close requests of their own.
  if (owned->label() == "main")
    for (const char* other : {"explorer", "print"})
      if (AppWindow* w = find(other)) {
        w->remember_state();
        gtk_widget_destroy(GTK_WIDGET(w->window()));
      }
  window_states_.save();
  // The object is dropped after the destroy signal has been handled.
  post_to_main([gone = owned.release()] { delete gone; });
  post_to_main([this] { check_for_last_window(); });
}

void GtkDesktop::check_for_last_window() {
  if (!windows_.empty() || exit_code_) return;
  // The shell's own exit request, without an exit code: held back while the page must confirm.
  if (should_confirm_quit(app())) return;
  quit(0);
}

void GtkDesktop::save_window_states() {
  for (AppWindow* window : windows()) window->remember_state();
  window_states_.save();
}

void GtkDesktop::quit(int code) {
  if (exit_code_) return;
  exit_code_ = code;
  save_window_states();
  g_application_quit(G_APPLICATION(application_));
}

// Events -------------------------------------------------------------------------------------

void GtkDesktop::deliver(AppWindow& window, const std::string& event, const Json& payload) {
  bool quit_request = event == "quit-requested";
  if (quit_request) window.quit_request = QuitRequest::Waiting;
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&arguments, "{sv}", "event", g_variant_new_string(event.c_str()));
  g_variant_builder_add(&arguments, "{sv}", "payload", g_variant_new_string(json_text(payload).c_str()));
  webkit_web_view_call_async_javascript_function(window.view(), kDispatchBody, -1, g_variant_builder_end(&arguments),
                                                 nullptr, nullptr, nullptr, on_delivered,
                                                 new Delivery{this, window.label(), quit_request});
}

}  // namespace korvanta
