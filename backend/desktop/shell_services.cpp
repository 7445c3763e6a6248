/*
 * Runs the named operations that a page asks of the desktop and settles each through its
 * responder. run_shell_operation looks up the window's permission and the handler, then runs the
 * handler on a Call; an exception thrown there becomes a rejection. Window, event and clipboard
 * handlers answer before they return, file work and the default handler go through run_blocking,
 * and dialogs and printing answer from a callback. Paths picked in a dialog are recorded in the
 * desktop's grants, which scoped_path accepts beside the permission's scope, so outside that scope
 * the dialog has to come first.
 */
#include "desktop/shell_services.hpp"

#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "app/app.hpp"
#include "common/default_handler.hpp"
#include "common/file_io.hpp"
#include "common/utf8.hpp"
#include "config/known_folders.hpp"
#include "config/permissions.hpp"
#include "desktop/app_window.hpp"
#include "desktop/gtk_desktop.hpp"
#include "desktop/native_dialogs.hpp"
#include "desktop/navigation_rules.hpp"
#include "desktop/printing.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// What one operation gets: the reading of its arguments, the calling window and the responder.
struct Call {
  GtkDesktop& desktop;
  AppWindow& window;
  CommandContext args;
  const Permission& permission;
  // Shared, because the answer may come after run_shell_operation has returned and the Call is
  // gone.
  std::shared_ptr<Responder> responder;
};

using Operation = std::function<void(Call&)>;

// Entries without a text name are skipped, as are extensions that are not text, and a value that
// is no array gives no filters. For example
// [{"name":"Logs","extensions":["log",5]},{"extensions":["txt"]}] gives the single filter Logs
// with log.
std::vector<FileFilter> filters_of(const CommandContext& args) {
  std::vector<FileFilter> filters;
  const Json& list = args.args().value("filters", Json::array());
  if (!list.is_array()) return filters;
  for (const auto& entry : list) {
    if (!entry.is_object() || !entry.value("name", Json()).is_string()) continue;
    FileFilter filter{entry["name"].get<std::string>(), {}};
    for (const auto& ext : entry.value("extensions", Json::array()))
      if (ext.is_string()) filter.extensions.push_back(ext.get<std::string>());
    filters.push_back(std::move(filter));
  }
  return filters;
}

// Runs blocking file or process work off the event loop and settles the call with its result.
void run_blocking(Call& call, std::function<Json()> work) {
  // The task holds the work and the responder but not the Call, which lives on the stack of
  // run_shell_operation.
  call.desktop.app().runtime().submit([work = std::move(work), responder = call.responder] {
    // The catch in run_shell_operation does not cover this run, so a failure has to be turned into
    // a rejection here.
    try {
      responder->resolve(work());
    } catch (const std::exception& e) {
      responder->reject(e.what());
    }
  });
}

// The path of a file operation: inside the operation's scope or picked by the user in a dialog.
fs::path scoped_path(Call& call) {
  fs::path path = call.args.path_arg("path");
  // A permission without a scope admits no path by itself, which leaves only the grants from the
  // dialogs.
  bool in_scope = call.permission.scope && call.permission.scope->admits(path);
  if (!in_scope && !call.desktop.grants().admits(path)) throw CommandError(forbidden_path_text(path));
  return path;
}

// The contents go to a temporary file beside the target, which is then renamed over it, so a
// failure while writing leaves the former file as it was.
void write_text_file(Call& call) {
  fs::path path = scoped_path(call);
  std::string contents = call.args.string_arg("contents");
  run_blocking(call, [path, contents = std::move(contents)]() -> Json {
    // The process id and the counter keep overlapping writes to one path apart: in process 4242,
    // a.txt is written through a.txt.4242-0.tmp and the next time through a.txt.4242-1.tmp.
    static std::atomic<unsigned> counter = 0;
    fs::path temporary = path;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    if (auto ec = write_file_synced(temporary, contents)) {
      // The removal gets its own error code, so the message still tells why the write failed.
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw CommandError("Write file: " + ec.message());
    }
    std::error_code ec;
    // Both names lie in the same folder, so the rename stays on one file system and replaces an
    // existing file in a single step.
    fs::rename(temporary, path, ec);
    if (ec) {
      fs::remove(temporary, ec);
      throw CommandError("Write file: " + ec.message());
    }
    return nullptr;
  });
}

void create_folder(Call& call) {
  fs::path path = scoped_path(call);
  bool recursive = call.args.optional_bool_arg("recursive").value_or(false);
  run_blocking(call, [path, recursive]() -> Json {
    std::error_code ec;
    bool created = recursive ? fs::create_directories(path, ec) : fs::create_directory(path, ec);
    // create_directory reports an existing folder as not created and sets no error, so that case
    // gets its own text. With recursive set, an existing folder counts as success.
    if (ec || (!created && !recursive)) throw CommandError("Create folder: " + (ec ? ec.message() : "it exists"));
    return nullptr;
  });
}

// Cancelling resolves with null and is no error. Otherwise the page gets an array if multiple is
// set, and if not, the first path or null for an empty list.
void open_files(Call& call) {
  OpenDialogRequest request;
  request.owner = call.window.label();
  request.title = call.args.optional_string_arg("title").value_or("");
  request.folders = call.args.optional_bool_arg("directory").value_or(false);
  request.multiple = call.args.optional_bool_arg("multiple").value_or(false);
  request.filters = filters_of(call.args);
  request.start_folder = call.args.optional_string_arg("defaultPath");
  show_open_dialog(call.desktop, request, [&desktop = call.desktop, request, responder = call.responder](OpenAnswer paths) {
    if (!paths) return responder->resolve(nullptr);
    // The grants are recorded before the answer goes out, so the page can pass a returned path
    // straight to a file operation.
    for (const auto& path : *paths) {
      if (request.folders) desktop.grants().grant_folder(path);
      else desktop.grants().grant_file(path);
    }
    if (request.multiple) return responder->resolve(*paths);
    responder->resolve(paths->empty() ? Json(nullptr) : Json(paths->front()));
  });
}

void save_file(Call& call) {
  SaveDialogRequest request;
  request.owner = call.window.label();
  request.title = call.args.optional_string_arg("title").value_or("");
  request.filters = filters_of(call.args);
  // The proposal is split into a name and a folder: /home/u/a.txt proposes a.txt in /home/u, while
  // the relative docs/a.txt proposes a.txt and sets no start folder.
  if (auto proposed = call.args.optional_string_arg("defaultPath")) {
    fs::path path = *proposed;
    request.proposed_name = path.filename().string();
    if (path.is_absolute()) request.start_folder = path.parent_path().string();
  }
  show_save_dialog(call.desktop, request, [&desktop = call.desktop, responder = call.responder](SaveAnswer path) {
    if (!path) return responder->resolve(nullptr);
    // Only the chosen file is granted, not its folder. That is enough for write_text_file, which
    // checks the target path and not its temporary file.
    desktop.grants().grant_file(*path);
    responder->resolve(*path);
  });
}

// Builds the handler for one kind of message. Ask and confirm resolve with the user's choice as
// true or false, a plain message with null.
Operation message(MessageKind kind) {
  return [kind](Call& call) {
    MessageRequest request;
    request.owner = call.window.label();
    request.kind = kind;
    request.message = call.args.string_arg("message");
    request.title = call.args.optional_string_arg("title").value_or("");
    request.level = call.args.optional_string_arg("kind").value_or("info");
    request.ok_label = call.args.optional_string_arg("okLabel").value_or("");
    request.cancel_label = call.args.optional_string_arg("cancelLabel").value_or("");
    show_message_dialog(call.desktop, request, [kind, responder = call.responder](bool yes) {
      responder->resolve(kind == MessageKind::Message ? Json(nullptr) : Json(yes));
    });
  };
}

// The four event operations share this check, and its throw ends as a rejection before anything is
// emitted.
std::string event_name(Call& call) {
  auto name = call.args.string_arg("event");
  if (!is_valid_event_name(name))
    throw CommandError("Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.");
  return name;
}

void emit_event(Call& call) {
  auto name = event_name(call);
  // A missing payload is sent on as null.
  call.desktop.emit_all(name, call.args.args().value("payload", Json()));
  call.responder->resolve(nullptr);
}

void emit_event_to(Call& call) {
  auto target = call.args.string_arg("target");
  auto name = event_name(call);
  call.desktop.emit_to(target, name, call.args.args().value("payload", Json()));
  call.responder->resolve(nullptr);
}

// Serves both listen and unlisten: it checks the name and answers, and records no listener itself.
void check_event(Call& call) {
  event_name(call);
  call.responder->resolve(nullptr);
}

void write_clipboard(Call& call) {
  auto text = call.args.string_arg("text");
  // The length is counted in bytes, and GTK copies the text, so the local string may end with this
  // call.
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.c_str(), static_cast<gint>(text.size()));
  call.responder->resolve(nullptr);
}

// A mail address goes out with only the fields a link may hand on, never one that names files to
// attach; a telephone address as it is.
void open_address(Call& call) {
  auto address = call.args.string_arg("path");
  auto target = address.starts_with("tel:") ? std::optional(address) : external_target_of(address);
  // The permission rule judges the address as the page wrote it, and a target must exist as well.
  // The error text is cut at 200 bytes, which may split a character, hence utf8_lossy.
  if (!call.desktop.context().may_open_with_shell(address) || !target)
    throw CommandError("Not allowed to open: " +
                       (address.size() <= 200 ? address : utf8_lossy(address.substr(0, 200)) + " …"));
  run_blocking(call, [target = *target]() -> Json {
    open_with_default_handler(target);
    return nullptr;
  });
}

// An operation on the calling window that answers at once.
Operation on_window(std::function<Json(GtkWindow*, Call&)> body) {
  // The result of body is the answer, so body must not settle the responder itself; a throw from
  // it is rejected by run_shell_operation.
  return [body = std::move(body)](Call& call) { call.responder->resolve(body(call.window.window(), call)); };
}

Json size_record(int width, int height) { return {{"width", width}, {"height", height}}; }

// A GTK window has no GDK window until it is realized, and until then a state counts as not set.
bool has_state(GtkWindow* window, GdkWindowState flag) {
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  return native && (gdk_window_get_state(native) & flag);
}

// The user's known folder that the page names: "document", "download" or "desktop".
Json resolve_directory(Call& call) {
  std::string name = call.args.string_arg("directory");
  std::optional<fs::path> folder;
  if (name == "document") folder = documents_folder();
  else if (name == "download") folder = downloads_folder();
  else if (name == "desktop") folder = desktop_folder();
  else throw CommandError("Unknown folder: " + name);
  if (!folder) throw CommandError("The folder " + name + " is not known on this system");
  return folder->string();
}

// The paths joined with the system's separator; a later absolute part starts the path anew.
Json join_paths(Call& call) {
  // Parts are joined as text, without looking at the disk or resolving dots: /a, .. and b give
  // /a/../b. An empty list gives an empty text.
  fs::path joined;
  for (const auto& part : call.args.array_arg("paths")) {
    if (!part.is_string()) throw CommandError("Every part of a path must be a text");
    joined /= part.get<std::string>();
  }
  return joined.string();
}

// The counterpart of on_window for handlers that compute their answer without the GTK window.
Operation answer(std::function<Json(Call&)> body) {
  return [body = std::move(body)](Call& call) { call.responder->resolve(body(call)); };
}

// Built on first use and then kept. The permission lookup uses the same names as these keys, so a
// new operation needs both a handler here and a permission.
const std::map<std::string, Operation>& operations() {
  static const std::map<std::string, Operation> table = {
      {"event:emit", emit_event},
      {"event:emit_to", emit_event_to},
      {"event:listen", check_event},
      {"event:unlisten", check_event},
      {"dialog:open", open_files},
      {"dialog:save", save_file},
      {"dialog:message", message(MessageKind::Message)},
      {"dialog:ask", message(MessageKind::Ask)},
      {"dialog:confirm", message(MessageKind::Confirm)},
      {"fs:write_text_file", write_text_file},
      {"fs:mkdir", create_folder},
      {"path:resolve_directory", answer(resolve_directory)},
      {"path:join", answer(join_paths)},
      {"clipboard:write_text", write_clipboard},
      {"shell:open", open_address},
      {"webview:print",
       [](Call& call) { print_page(call.desktop, call.window, [r = call.responder](bool) { r->resolve(nullptr); }); }},
      {"window:set_focus", on_window([](GtkWindow* w, Call&) { gtk_window_present(w); return Json(nullptr); })},
      {"window:close", on_window([](GtkWindow* w, Call&) { gtk_window_close(w); return Json(nullptr); })},
      {"window:set_title", on_window([](GtkWindow* w, Call& call) {
         gtk_window_set_title(w, call.args.string_arg("title").c_str());
         return Json(nullptr);
       })},
      {"window:title", on_window([](GtkWindow* w, Call&) { return Json(gtk_window_get_title(w) ? gtk_window_get_title(w) : ""); })},
      {"window:inner_size", on_window([](GtkWindow* w, Call&) {
         // This size leaves out the window manager's frame and is in logical pixels: a width of
         // 800 at a scale factor of 2 covers 1600 device pixels.
         int width = 0, height = 0;
         gtk_window_get_size(w, &width, &height);
         return size_record(width, height);
       })},
      {"window:outer_size", on_window([](GtkWindow* w, Call&) {
         // Zeroed, so a window that is not yet realized is reported as 0 by 0.
         GdkRectangle frame{};
         if (GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(w))) gdk_window_get_frame_extents(native, &frame);
         return size_record(frame.width, frame.height);
       })},
      {"window:scale_factor", on_window([](GtkWindow* w, Call&) { return Json(gtk_widget_get_scale_factor(GTK_WIDGET(w))); })},
      {"window:is_maximized", on_window([](GtkWindow* w, Call&) { return Json(bool(gtk_window_is_maximized(w))); })},
      {"window:is_minimized", on_window([](GtkWindow* w, Call&) { return Json(has_state(w, GDK_WINDOW_STATE_ICONIFIED)); })},
      {"window:is_fullscreen", on_window([](GtkWindow* w, Call&) { return Json(has_state(w, GDK_WINDOW_STATE_FULLSCREEN)); })},
      {"window:is_focused", on_window([](GtkWindow* w, Call&) { return Json(bool(gtk_window_is_active(w))); })},
      {"window:is_visible", on_window([](GtkWindow* w, Call&) { return Json(bool(gtk_widget_get_visible(GTK_WIDGET(w)))); })},
      {"window:is_decorated", on_window([](GtkWindow* w, Call&) { return Json(bool(gtk_window_get_decorated(w))); })},
      {"window:is_resizable", on_window([](GtkWindow* w, Call&) { return Json(bool(gtk_window_get_resizable(w))); })},
      {"window:toggle_maximize", on_window([](GtkWindow* w, Call&) {
         if (gtk_window_is_maximized(w)) gtk_window_unmaximize(w);
         else gtk_window_maximize(w);
         return Json(nullptr);
       })},
  };
  return table;
}

}  // namespace

// g_ascii_isalnum ignores the locale and refuses the bytes of non-ASCII letters. So window:moved
// passes, "my event" fails at the space, and an empty name fails at once.
bool is_valid_event_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!g_ascii_isalnum(c) && c != '-' && c != '/' && c != ':' && c != '_') return false;
  return true;
}

void run_shell_operation(GtkDesktop& desktop, AppWindow& window, const std::string& operation, Json args,
                         std::shared_ptr<Responder> responder) {
  const Permission* permission = desktop.context().permissions->find(operation, window.label());
  auto it = operations().find(operation);
  // The permission is judged before the handler, so an operation the window may not use gets the
  // same refusal whether or not it exists.
  if (!permission) {
    responder->reject(acl_refusal_text(operation));
    return;
  }
  if (it == operations().end()) {
    responder->reject(command_not_found_text(operation));
    return;
  }
  Call call{desktop, window, CommandContext(window.label(), std::move(args)), *permission, responder};
  call.args.set_command_name(operation);
  // Covers what a handler throws before it returns, such as a forbidden path or a bad event name.
  try {
    it->second(call);
  } catch (const std::exception& e) {
    responder->reject(e.what());
  }
}

}  // namespace korvanta
