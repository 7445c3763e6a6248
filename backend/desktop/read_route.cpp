#include "desktop/read_route.hpp"

#include <fmt/format.h>
#include <openssl/crypto.h>

#include <atomic>
#include <cstring>

#include "app/app.hpp"
#include "common/failure_codes.hpp"
#include "common/hex.hpp"
#include "common/json_call.hpp"
#include "common/random_bytes.hpp"
#include "desktop/command_answer.hpp"
#include "desktop/gtk_desktop.hpp"
#include "desktop/navigation_rules.hpp"
#include "shell/dispatch.hpp"

namespace korvanta {
namespace {

constexpr std::string_view kReadPath = "/read/";
// The query of a read: its arguments as JSON, percent-encoded, with a path of at most 4,096 bytes
// (a byte takes at most 8 there: a control character is "\u0001" in JSON, "%5Cu0001" in the query)
// and two numbers.
constexpr std::size_t kArgumentsLimit = 8 * 4096 + 1024;
// The data key under which a checked request carries its window's label.
constexpr const char* kCallerKey = "korvanta-caller";

void set_answer(SoupServerMessage* message, CommandAnswer answer) {
  soup_server_message_set_status(message, static_cast<guint>(answer.status), nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_replace(headers, "Access-Control-Allow-Origin", std::string(kPageOrigin).c_str());
  soup_message_headers_replace(headers, "Content-Type", answer.type);
  soup_message_headers_replace(headers, "Cache-Control", "no-store");  // a file may change between two reads
  // An empty answer (a read at the end of its file) has no body to append.
  if (g_bytes_get_size(answer.body) > 0)
    soup_message_body_append_bytes(soup_server_message_get_response_body(message), answer.body);
  g_bytes_unref(answer.body);
}

void refuse(SoupServerMessage* message, int status, const std::string& text) {
  CommandAnswer answer = refusal_of(text);
  answer.status = status;
  set_answer(message, answer);
}

// Answers a paused request once, from any thread; the answer is given on the route's thread, and
// not at all when the page has gone away meanwhile.
class RouteResponder : public Responder {
 public:
  RouteResponder(SoupServerMessage* message, GMainContext* context)
      : pending_(new Pending{SOUP_SERVER_MESSAGE(g_object_ref(message)), g_main_context_ref(context)}) {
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
    GMainContext* context;
    gulong handler = 0;
    bool gone = false;
    CommandAnswer answer{};
  };

  static gboolean deliver(gpointer data) {
    auto* pending = static_cast<Pending*>(data);
    g_signal_handler_disconnect(pending->message, pending->handler);
    if (pending->gone) {
      g_bytes_unref(pending->answer.body);
    } else {
      set_answer(pending->message, pending->answer);
      soup_server_message_unpause(pending->message);
    }
    g_object_unref(pending->message);
    g_main_context_unref(pending->context);
    delete pending;
    return G_SOURCE_REMOVE;
  }

  void settle(CommandAnswer answer) {
    if (settled_.exchange(true)) return g_bytes_unref(answer.body);
    pending_->answer = answer;
    g_main_context_invoke(pending_->context, deliver, pending_);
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

// Whether the request names its host or its origin more than once (which of two would count is
// not for us to guess).
bool repeats_host_or_origin(SoupMessageHeaders* headers) {
  int counts[2] = {0, 0};
  soup_message_headers_foreach(
      headers,
      [](const char* name, const char*, gpointer data) {
        auto* seen = static_cast<int*>(data);
        if (g_ascii_strcasecmp(name, "Host") == 0) ++seen[0];
        if (g_ascii_strcasecmp(name, "Origin") == 0) ++seen[1];
      },
      counts);
  return counts[0] > 1 || counts[1] > 1;
}

}  // namespace

ReadRoute::ReadRoute(GtkDesktop& desktop)
    : desktop_(desktop), context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
  server_ = soup_server_new("server-header", nullptr, nullptr);
  listener_ = std::make_unique<RouteListener>(server_, context_);
  if (listener_->port() == 0) return;
  host_ = fmt::format("127.0.0.1:{}", listener_->port());
  origin_ = "http://" + host_;
  soup_server_add_early_handler(server_, nullptr, on_headers, this, nullptr);
  soup_server_add_handler(server_, nullptr, on_request, this, nullptr);
  serving_ = start_task([this](std::stop_token stop) { serve(stop); });
}

ReadRoute::~ReadRoute() {
  serving_ = Task<void>();  // stops the loop and waits for its end
  listener_.reset();
  soup_server_disconnect(server_);
  g_object_unref(server_);
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void ReadRoute::serve(const std::stop_token& stop) {
  g_main_context_push_thread_default(context_);
  // The quit is queued in the loop's context, where it waits should the stop come before the
  // loop runs.
  std::stop_callback quit(stop, [this] {
    GSource* source = g_idle_source_new();
    auto quit_loop = [](gpointer loop) -> gboolean {
      g_main_loop_quit(static_cast<GMainLoop*>(loop));
      return G_SOURCE_REMOVE;
    };
    g_source_set_callback(source, quit_loop, loop_, nullptr);
    g_source_attach(source, context_);
    g_source_unref(source);
  });
  g_main_loop_run(loop_);
  g_main_context_pop_thread_default(context_);
}

std::string ReadRoute::address_for(const std::string& label) {
  if (origin_.empty()) return "";
  std::lock_guard lock(mutex_);
  Window& window = windows_[label];
  if (window.token.empty()) {
    std::string bytes = random_bytes(32);
    window.token = hex_lower({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
  return origin_ + std::string(kReadPath) + window.token;
}

bool ReadRoute::serves(const std::string& label) {
  std::lock_guard lock(mutex_);
  return !origin_.empty() && windows_.contains(label);
}

void ReadRoute::set_showing_own_page(const std::string& label, bool own) {
  std::lock_guard lock(mutex_);
  if (auto it = windows_.find(label); it != windows_.end()) it->second.own_page = own;
}

void ReadRoute::forget(const std::string& label) {
  std::lock_guard lock(mutex_);
  windows_.erase(label);
}

std::string ReadRoute::caller_of(SoupServerMessage* message, const char* path, int& refusal) {
  refusal = 0;
  std::string_view target(path ? path : "");
  std::string label;
  {
    std::lock_guard lock(mutex_);
    if (target.starts_with(kReadPath))
      for (const auto& [name, window] : windows_)
        if (same_token(target.substr(kReadPath.size()), window.token) && window.own_page) label = name;
  }
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  const char* query = g_uri_get_query(soup_server_message_get_uri(message));
  if (repeats_host_or_origin(headers))
    refusal = 400;
  else if (label.empty() || header(message, "Host") != host_ || header(message, "Origin") != kPageOrigin)
    refusal = 403;
  else if (std::strcmp(soup_server_message_get_method(message), "GET") != 0) refusal = 405;
  else if (soup_message_headers_get_encoding(headers) != SOUP_ENCODING_NONE || (query && std::strlen(query) > kArgumentsLimit))
    refusal = 413;
  return refusal ? "" : label;
}

// Before the body is read: a request that is no read of a window of this program ends here; the
// calling window's label goes with the message to its handler.
void ReadRoute::on_headers(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
  int refusal = 0;
  std::string label = static_cast<ReadRoute*>(self)->caller_of(message, path, refusal);
  if (refusal) return refuse(message, refusal, std::string(kNotAllowedCode));
  // A read answers its whole range: the server's own serving of byte ranges would send parts of
  // the answer many times over, each range of a request a copy.
  soup_message_headers_remove(soup_server_message_get_request_headers(message), "Range");
  g_object_set_data_full(G_OBJECT(message), kCallerKey, g_strdup(label.c_str()), g_free);
}

void ReadRoute::on_request(SoupServer*, SoupServerMessage* message, const char*, GHashTable* query, gpointer self) {
  const auto* label = static_cast<const char*>(g_object_get_data(G_OBJECT(message), kCallerKey));
  if (!label) return refuse(message, 403, std::string(kNotAllowedCode));
  const char* args = query ? static_cast<const char*>(g_hash_table_lookup(query, "args")) : nullptr;
  static_cast<ReadRoute*>(self)->run(message, label, args ? args : "");
}

void ReadRoute::run(SoupServerMessage* message, const std::string& label, std::string_view text) {
  CallText args = parse_call_text(text);
  if (args.refusal) return refuse(message, 400, *args.refusal);
  soup_server_message_pause(message);
  auto responder = std::make_shared<RouteResponder>(message, context_);
  desktop_.app().gate().dispatch(Invocation{label, "explorer_read", std::move(args.value), responder, nullptr, {}});
}

}  // namespace korvanta
