#include "desktop/route_listener.hpp"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <algorithm>

namespace korvanta {
namespace {

// Connections that wait to be taken while the route is busy (the kernel's queue; a full queue
// makes a new connection, the page's among them, wait a second for its retry).
constexpr int kBacklog = 1024;
// Connections taken at one wake-up, so that the requests of those taken before are read in between.
constexpr int kTakenAtOnce = 4;
// The pause after a failed accept.
constexpr guint kRetryMilliseconds = 200;
constexpr guint kSweepMilliseconds = 500;

void close_now(GIOStream* stream) {
  // Shut down, not closed: the server still watches the descriptor; it sees the end and lets go of it.
  g_socket_shutdown(g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream)), TRUE, TRUE, nullptr);
}

// The same far end of a connection: the server hands back the address it was given, or one equal to it.
bool same_peer(GSocketAddress* a, GSocketAddress* b) {
  if (a == b) return true;
  if (!G_IS_INET_SOCKET_ADDRESS(a) || !G_IS_INET_SOCKET_ADDRESS(b)) return false;
  auto* x = G_INET_SOCKET_ADDRESS(a);
  auto* y = G_INET_SOCKET_ADDRESS(b);
  return g_inet_socket_address_get_port(x) == g_inet_socket_address_get_port(y) &&
         g_inet_address_equal(g_inet_socket_address_get_address(x), g_inet_socket_address_get_address(y));
}

}  // namespace

RouteListener::RouteListener(SoupServer* server, GMainContext* context) : server_(server), context_(context) {
  if (!listen()) return;
  g_signal_connect(server_, "request-read", G_CALLBACK(on_request_read), this);
  g_signal_connect(server_, "request-finished", G_CALLBACK(on_request_done), this);
  g_signal_connect(server_, "request-aborted", G_CALLBACK(on_request_done), this);
  watch();
  sweeper_ = g_timeout_source_new(kSweepMilliseconds);
  g_source_set_callback(sweeper_, on_sweep, this, nullptr);
  g_source_attach(sweeper_, context_);
}

RouteListener::~RouteListener() {
  for (GSource* source : {incoming_, retry_, sweeper_})
    if (source) {
      g_source_destroy(source);
      g_source_unref(source);
    }
  g_signal_handlers_disconnect_by_data(server_, this);
  for (auto& connection : connections_) {
    g_object_unref(connection.stream);
    g_object_unref(connection.peer);
  }
  if (socket_) {
    g_socket_close(socket_, nullptr);
    g_object_unref(socket_);
  }
}

bool RouteListener::listen() {
  socket_ = g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr);
  if (!socket_) return false;
  GSocketAddress* address = g_inet_socket_address_new_from_string("127.0.0.1", 0);
  g_socket_set_blocking(socket_, FALSE);  // an accept with nothing waiting answers at once
  g_socket_set_listen_backlog(socket_, kBacklog);
  bool bound = g_socket_bind(socket_, address, TRUE, nullptr) && g_socket_listen(socket_, nullptr);
  g_object_unref(address);
  GSocketAddress* local = bound ? g_socket_get_local_address(socket_, nullptr) : nullptr;
  if (local) {
    port_ = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local));
    g_object_unref(local);
  }
  return port_ > 0;
}

void RouteListener::watch() {
  incoming_ = g_socket_create_source(socket_, G_IO_IN, nullptr);
  g_source_set_callback(incoming_, G_SOURCE_FUNC(on_incoming), this, nullptr);
  g_source_attach(incoming_, context_);
}

gboolean RouteListener::on_incoming(GSocket*, GIOCondition, gpointer self) {
  static_cast<RouteListener*>(self)->take_waiting();
  return G_SOURCE_CONTINUE;
}

gboolean RouteListener::on_retry(gpointer self) {
  auto* listener = static_cast<RouteListener*>(self);
  g_source_unref(listener->retry_);
  listener->retry_ = nullptr;
  listener->watch();
  return G_SOURCE_REMOVE;
}

gboolean RouteListener::on_sweep(gpointer self) {
  static_cast<RouteListener*>(self)->sweep();
  return G_SOURCE_CONTINUE;
}

void RouteListener::take_waiting() {
  for (int i = 0; i < kTakenAtOnce; ++i) {
    GError* error = nullptr;
    GSocket* socket = g_socket_accept(socket_, nullptr, &error);
    if (socket) {
      take(socket);
      continue;
    }
    bool nothing_waits = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
    g_error_free(error);
    if (nothing_waits) return;
    // No descriptor or no memory left: the socket stays readable, so listening pauses a moment
    // (the connections past their time are let go meanwhile) and then goes on.
    g_source_destroy(incoming_);
    g_source_unref(incoming_);
    incoming_ = nullptr;
    sweep();
    retry_ = g_timeout_source_new(kRetryMilliseconds);
    g_source_set_callback(retry_, on_retry, this, nullptr);
    g_source_attach(retry_, context_);
    return;
  }
}

void RouteListener::take(GSocket* socket) {
  // The answer's head and body go out as separate writes; held back until the first is
  // acknowledged, a small answer would wait for the page's delayed acknowledgement (40 ms).
  g_socket_set_option(socket, IPPROTO_TCP, TCP_NODELAY, 1, nullptr);
  GIOStream* stream = G_IO_STREAM(g_socket_connection_factory_create_connection(socket));
  g_object_unref(socket);
  GSocketAddress* local = g_socket_connection_get_local_address(G_SOCKET_CONNECTION(stream), nullptr);
  GSocketAddress* peer = g_socket_connection_get_remote_address(G_SOCKET_CONNECTION(stream), nullptr);
  bool taken = local && peer && make_room() && soup_server_accept_iostream(server_, stream, local, peer, nullptr);
  if (local) g_object_unref(local);
  if (taken) {
    connections_.push_back({stream, peer, g_get_monotonic_time() + kQuietTime});
    return;
  }
  if (peer) g_object_unref(peer);
  g_io_stream_close(stream, nullptr, nullptr);
  g_object_unref(stream);
}

// Room for one more connection: those the server let go are forgotten, and when all places are
// still taken, the oldest connection that is not being answered is closed. False when every one
// is being answered.
bool RouteListener::make_room() {
  sweep();
  if (connections_.size() < kMostConnections) return true;
  auto idle =
      std::find_if(connections_.begin(), connections_.end(), [](const Connection& c) { return c.deadline != 0; });
  if (idle == connections_.end()) return false;
  close_now(idle->stream);
  g_object_unref(idle->stream);
  g_object_unref(idle->peer);
  connections_.erase(idle);
  return true;
}

// Forgets the connections the server closed and closes those past their time.
void RouteListener::sweep() {
  gint64 now = g_get_monotonic_time();
  std::erase_if(connections_, [now](const Connection& c) {
    bool closed = g_io_stream_is_closed(c.stream);
    bool late = c.deadline != 0 && now >= c.deadline;
    if (!closed && !late) return false;
    if (!closed) close_now(c.stream);
    g_object_unref(c.stream);
    g_object_unref(c.peer);
    return true;
  });
}

RouteListener::Connection* RouteListener::connection_of(SoupServerMessage* message) {
  GSocketAddress* peer = soup_server_message_get_remote_address(message);
  auto it = std::find_if(connections_.begin(), connections_.end(),
                         [peer](const Connection& c) { return same_peer(c.peer, peer); });
  return it == connections_.end() ? nullptr : &*it;
}

void RouteListener::on_request_read(SoupServer*, SoupServerMessage* message, gpointer self) {
  if (Connection* connection = static_cast<RouteListener*>(self)->connection_of(message)) connection->deadline = 0;
}

void RouteListener::on_request_done(SoupServer*, SoupServerMessage* message, gpointer self) {
  if (Connection* connection = static_cast<RouteListener*>(self)->connection_of(message))
    connection->deadline = g_get_monotonic_time() + kQuietTime;
}

}  // namespace korvanta
