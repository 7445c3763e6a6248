#include "desktop/read_route.hpp"

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/crypto.h>

#include <atomic>
#include <cstring>

#include "common/hex.hpp"
#include "common/json_call.hpp"
#include "common/random_bytes.hpp"
#include "desktop/app_window.hpp"
#include "desktop/command_answer.hpp"
#include "desktop/command_channel.hpp"
#include "desktop/gtk_desktop.hpp"
#include "desktop/main_thread.hpp"
#include "desktop/navigation_rules.hpp"

namespace korvanta {
namespace {

constexpr std::string_view kReadPath = "/read/";
// The arguments of a read are a path and two numbers: far below this.
constexpr goffset kArgumentsLimit = 64 * 1024;

void set_answer(SoupServerMessage* message, CommandAnswer answer) {
  soup_server_message_set_status(message, static_cast<guint>(answer.status), nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_replace(headers, "Access-Control-Allow-Origin", std::string(kPageOrigin).c_str());
  soup_message_headers_replace(headers, "Content-Type", answer.type);
  soup_message_body_append_bytes(soup_server_message_get_response_body(message), answer.body);
  g_bytes_unref(answer.body);
}

void refuse(SoupServerMessage* message, int status, const std::string& text) {
  CommandAnswer answer = refusal_of(text);
  answer.status = status;
  set_answer(message, answer);
}

// Answers a paused request once, from any thread; the answer is given on the event loop, and
// not at all when the page has gone away meanwhile.
class RouteResponder : public Responder {
 public:
  explicit RouteResponder(SoupServerMessage* message) : pending_(new Pending{SOUP_SERVER_MESSAGE(g_object_ref(message))}) {
    pending_->handler = g_signal_connect(message, "disconnected", G_CALLBACK(+[](SoupServerMessage*, gpointer data) {
                                           static_cast<Pending*>(data)->gone = true;
                                         }),
                                         pending_);
  }
  ~RouteResponder() override { reject("no answer"); }

  void resolve(Json result) override { settle(answer_of(std::move(result))); }
  void reject(const std::string& error) override { settle(refusal_of(error)); }

 private:
  struct Pending {
    SoupServerMessage* message;
    gulong handler = 0;
    bool gone = false;
  };

  void settle(CommandAnswer answer) {
    if (settled_.exchange(true)) return g_bytes_unref(answer.body);
    post_to_main([pending = pending_, answer] {
      g_signal_handler_disconnect(pending->message, pending->handler);
      if (pending->gone) {
        g_bytes_unref(answer.body);
      } else {
        set_answer(pending->message, answer);
        soup_server_message_unpause(pending->message);
      }
      g_object_unref(pending->message);
      delete pending;
    });
  }

  Pending* pending_;
  std::atomic<bool> settled_ = false;
};

// Compared in a time that tells nothing of how much of a guess was right.
bool same_token(std::string_view given, const std::string& token) {
  return given.size() == token.size() && CRYPTO_memcmp(given.data(), token.data(), token.size()) == 0;
}

std::string header(SoupServerMessage* message, const char* name) {
  const char* value = soup_message_headers_get_one(soup_server_message_get_request_headers(message), name);
  return value ? value : "";
}

}  // namespace

ReadRoute::ReadRoute(GtkDesktop& desktop) : desktop_(desktop) {
  server_ = soup_server_new("server-header", nullptr, nullptr);
  GError* error = nullptr;
  if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
    g_error_free(error);
    return;
  }
  GSList* uris = soup_server_get_uris(server_);
  int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : -1;
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  if (port <= 0) return;
  host_ = fmt::format("127.0.0.1:{}", port);
  origin_ = "http://" + host_;
  soup_server_add_early_handler(server_, nullptr, on_headers, this, nullptr);
  soup_server_add_handler(server_, nullptr, on_request, this, nullptr);
}

ReadRoute::~ReadRoute() {
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

std::string ReadRoute::address_for(const std::string& label) {
  if (origin_.empty()) return "";
  auto [it, added] = tokens_.try_emplace(label);
  if (added) {
    std::string bytes = random_bytes(32);
    it->second = hex_lower({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
  return origin_ + std::string(kReadPath) + it->second;
}

void ReadRoute::forget(const std::string& label) { tokens_.erase(label); }

std::string ReadRoute::caller_of(SoupServerMessage* message, const char* path, int& refusal) const {
  refusal = 0;
  std::string_view target(path ? path : "");
  std::string label;
  if (target.starts_with(kReadPath))
    for (const auto& [name, token] : tokens_)
      if (same_token(target.substr(kReadPath.size()), token)) label = name;
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  if (label.empty() || header(message, "Host") != host_ || header(message, "Origin") != kPageOrigin) refusal = 403;
  else if (std::strcmp(soup_server_message_get_method(message), "POST") != 0) refusal = 405;
  else if (soup_message_headers_get_encoding(headers) != SOUP_ENCODING_CONTENT_LENGTH ||
           soup_message_headers_get_content_length(headers) > kArgumentsLimit)
    refusal = 413;
  return refusal ? "" : label;
}

// Before the body is read: a request that is no read of a window of this program ends here.
void ReadRoute::on_headers(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
  // The answer's head and body go out as separate writes; held back until the first is
  // acknowledged, a small answer would wait for the page's delayed acknowledgement (40 ms).
  if (GSocket* socket = soup_server_message_get_socket(message))
    g_socket_set_option(socket, IPPROTO_TCP, TCP_NODELAY, 1, nullptr);
  int refusal = 0;
  static_cast<ReadRoute*>(self)->caller_of(message, path, refusal);
  if (refusal) refuse(message, refusal, "NOT_ALLOWED");
}

void ReadRoute::on_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
  auto& route = *static_cast<ReadRoute*>(self);
  int refusal = 0;
  std::string label = route.caller_of(message, path, refusal);
  if (refusal) return refuse(message, refusal, "NOT_ALLOWED");
  route.run(message, label);
}

void ReadRoute::run(SoupServerMessage* message, const std::string& label) {
  AppWindow* window = desktop_.find(label);
  if (!window || !is_own_page(webkit_web_view_get_uri(window->view())))
    return refuse(message, 403, "NOT_ALLOWED");
  SoupMessageBody* body = soup_server_message_get_request_body(message);
  GBytes* bytes = soup_message_body_flatten(body);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  CallText args = parse_call_text(std::string_view(data ? data : "", size));
  g_bytes_unref(bytes);
  if (args.refusal) return refuse(message, 400, *args.refusal);
  soup_server_message_pause(message);
  run_command_call(desktop_, *window,
                   Invocation{label, "explorer_read", std::move(args.value), std::make_shared<RouteResponder>(message), nullptr, {}});
}

}  // namespace korvanta
