/*
 * Answers requests for the program's own scheme: on_scheme_request checks the host and sends the
 * request on by path and method. Pages are answered directly from the embedded table. A command
 * needs its body first, so start_command checks the window and origin, then starts an asynchronous
 * read and leaves the call's state in a PendingCall. on_body_read takes that over, builds the
 * invocation and passes it to run_command_call together with the responder that carries the
 * answer.
 */
#include "desktop/page_scheme.hpp"

#include <memory>

#include "common/failure_codes.hpp"
#include "common/json_call.hpp"
#include "config/embedded_assets.hpp"
#include "desktop/app_window.hpp"
#include "desktop/command_channel.hpp"
#include "desktop/gtk_desktop.hpp"
#include "desktop/navigation_rules.hpp"
#include "desktop/scheme_response.hpp"

namespace korvanta {
namespace {

// Whatever follows the prefix is the command: "/__ipc/save" gives "save".
constexpr std::string_view kCommandPrefix = "/__ipc/";

struct Target {
  std::string path;  // decoded
  bool own_host = false;
};

// An address that does not parse gives a target with own_host false, which on_scheme_request
// answers with 404.
Target target_of(const char* uri) {
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
  if (!parsed) return {};
  Target target;
  const char* host = g_uri_get_host(parsed);
  target.own_host = host && std::string_view(host) == kPageHost && g_uri_get_port(parsed) == -1;
  // Unescaped only after the address has been split, so an escaped "?" (%3F) stays part of the
  // path and does not start a query.
  char* path = g_uri_unescape_string(g_uri_get_path(parsed), nullptr);
  target.path = path ? path : "";
  g_free(path);
  g_uri_unref(parsed);
  if (target.path.empty() || target.path == "/") target.path = "/index.html";
  return target;
}

// The read route's origin goes into the policy of one page only: the page of the window that reads
// over the route, in that window.
std::vector<std::string> route_sources(GtkDesktop& desktop, WebKitURISchemeRequest* request, const std::string& path) {
  // The path is compared with the window's own page, so another document loaded in the same view
  // gets a policy without the route's origin.
  ReadRoute* route = desktop.read_route();
  AppWindow* window = desktop.find(webkit_uri_scheme_request_get_web_view(request));
  if (!route || !window || page_address(path) != window->page() || !route->serves(window->label())) return {};
  return {route->origin()};
}

void serve_page(GtkDesktop& desktop, WebKitURISchemeRequest* request, const std::string& path) {
  const auto& assets = desktop.context().assets;
  const EmbeddedFile* file = assets.find(path);
  if (!file) {
    finish_scheme_request(request, 404, "text/plain; charset=utf-8", "Not found: " + path);
    return;
  }
  std::map<std::string, std::string> headers;
  if (path.ends_with(".html")) {
    // A copy, because this page's own hashes are added to it and the shared list must stay as it
    // is for the other pages.
    std::vector<std::string> hashes = assets.shell_script_hashes;
    if (auto it = assets.inline_script_hashes.find(path); it != assets.inline_script_hashes.end())
      hashes.insert(hashes.end(), it->second.begin(), it->second.end());
    headers["Content-Security-Policy"] =
        desktop.context().security_policy.header_for(path, hashes, route_sources(desktop, request, path));
  }
  finish_scheme_request(request, 200, std::string(content_type_for(path)), decompress(*file), headers);
}

// Header names have no fixed letter case in HTTP; they are lowered here so that lookups of
// "origin" and "content-type" find them. When a header is repeated, its last value stays.
std::map<std::string, std::string> request_headers(WebKitURISchemeRequest* request) {
  std::map<std::string, std::string> headers;
  SoupMessageHeaders* soup = webkit_uri_scheme_request_get_http_headers(request);
  if (!soup) return headers;
  soup_message_headers_foreach(
      soup,
      [](const char* name, const char* value, gpointer data) {
        std::string key(name);
        for (auto& c : key) c = static_cast<char>(g_ascii_tolower(c));
        (*static_cast<std::map<std::string, std::string>*>(data))[key] = value;
      },
      &headers);
  return headers;
}

// State of a command while its body is read. The window is kept by label, not by pointer, because
// it may close in the meantime. `request` and `body` are references of its own, which on_body_read
// releases.
struct PendingCall {
  GtkDesktop* desktop;
  std::string label;
  std::string command;
  std::map<std::string, std::string> headers;
  WebKitURISchemeRequest* request;
  GOutputStream* body;
};

// Runs once for a call and owns its record. The references and the bytes are released before the
// first early return, so every way out leaves nothing held.
void on_body_read(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingCall> call(static_cast<PendingCall*>(data));
  GError* error = nullptr;
  g_output_stream_splice_finish(G_OUTPUT_STREAM(source), result, &error);
  auto responder = scheme_responder(call->request);
  g_object_unref(call->request);
  GBytes* bytes = g_memory_output_stream_steal_as_bytes(G_MEMORY_OUTPUT_STREAM(call->body));
  g_object_unref(call->body);
  gsize size = 0;
  const auto* data_bytes = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  // Empty bytes may come with a null pointer, from which a string must not be built.
  std::string body(data_bytes ? data_bytes : "", size);
  g_bytes_unref(bytes);
  if (error) {
    responder->reject(std::string("Read request: ") + error->message);
    g_error_free(error);
    return;
  }
  // Looked up again, since the window may have closed during the read; the call is then rejected.
  AppWindow* window = call->desktop->find(call->label);
  if (!window) {
    responder->reject(std::string(kNotAllowedCode));
    return;
  }
  Invocation invocation{call->label, call->command, Json::object(), responder, nullptr, {}};
  // Only the start is compared, so "application/json; charset=utf-8" counts as JSON too. A request
  // without a content type reads as empty here and goes on as raw bytes.
  if (call->headers["content-type"].starts_with("application/json")) {
    CallText args = parse_call_text(body);
    if (args.refusal) {
      responder->reject(*args.refusal);
      return;
    }
    invocation.args = std::move(args.value);
  } else {
    invocation.body = std::make_shared<const std::string>(std::move(body));
    invocation.headers = std::move(call->headers);
  }
  run_command_call(*call->desktop, *window, std::move(invocation));
}

// A command posted by a page of this program (also from its workers, whose requests name the
// view of the page that started them). A request from any other origin is refused.
void start_command(GtkDesktop& desktop, WebKitURISchemeRequest* request, const std::string& command) {
  auto headers = request_headers(request);
  AppWindow* window = desktop.find(webkit_uri_scheme_request_get_web_view(request));
  // A request without an Origin header passes this test and depends on the two others: a known
  // window whose view shows a page of the program.
  bool foreign_origin = headers.contains("origin") && headers["origin"] != kPageOrigin;
  if (!window || foreign_origin || !is_own_page(webkit_web_view_get_uri(window->view()))) {
    finish_scheme_request(request, 403, "text/plain; charset=utf-8", std::string(kNotAllowedCode));
    return;
  }
  GOutputStream* sink = g_memory_output_stream_new_resizable();
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  // The request gets a reference of its own, because the answer comes after this function has
  // returned.
  auto* call = new PendingCall{&desktop, window->label(), command, std::move(headers),
                               WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), sink};
  // A request without a body reads from an empty stream and so takes the same path. WebKit keeps
  // ownership of the stream it returns; the added reference makes the release below right in both
  // cases.
  if (!body) body = g_memory_input_stream_new();
  else g_object_ref(body);
  // The target must be closed by the splice, because a memory stream gives up its bytes only once
  // closed.
  g_output_stream_splice_async(sink, body, GOutputStreamSpliceFlags(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE | G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET), G_PRIORITY_DEFAULT, nullptr,
                               on_body_read, call);
  g_object_unref(body);
}

// The host is tested before path and method, so no other host reaches a page or command. A POST
// outside the command prefix gets 405, while a GET below the prefix is looked up as a page.
void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto& desktop = *static_cast<GtkDesktop*>(data);
  Target target = target_of(webkit_uri_scheme_request_get_uri(request));
  const char* method_text = webkit_uri_scheme_request_get_http_method(request);
  std::string method = method_text ? method_text : "GET";
  if (!target.own_host) {
    finish_scheme_request(request, 404, "text/plain; charset=utf-8", "Not found");
  } else if (target.path.starts_with(kCommandPrefix) && method == "POST") {
    start_command(desktop, request, target.path.substr(kCommandPrefix.size()));
  } else if (method == "GET" || method == "HEAD") {
    serve_page(desktop, request, target.path);
  } else {
    finish_scheme_request(request, 405, "text/plain; charset=utf-8", "Method not allowed");
  }
}

}  // namespace

// The scheme handler keeps the plain address of `desktop`, so the desktop must live as long as
// requests can arrive.
void register_page_scheme(GtkDesktop& desktop) {
  WebKitWebContext* context = desktop.web_context();
  std::string scheme(kPageScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_scheme_request, &desktop, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // As a secure scheme it is not held to be mixed content; CORS-enabled, it may be the target of
  // CORS requests.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace korvanta
