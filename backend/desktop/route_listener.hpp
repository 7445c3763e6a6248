#pragma once
#include <gio/gio.h>
#include <libsoup/soup.h>

#include <cstddef>
#include <vector>

namespace korvanta {

// The listening socket of the read route on 127.0.0.1 and the connections it hands to the route's
// HTTP server, kept within bounds that no other local process can push it past: at most
// kMostConnections are held (a new one pushes out the oldest that is not being answered), a
// connection that sends no request within kQuietTime of being taken or of its last answer is
// closed, and a failed accept (no descriptor left, say) pauses taking connections for a moment
// instead of ending the listening for good. Everything runs on the thread of `context`.
class RouteListener {
 public:
  static constexpr std::size_t kMostConnections = 32;
  static constexpr gint64 kQuietTime = 4 * G_USEC_PER_SEC;

  // Listens on a free port of 127.0.0.1; port() is 0 when no socket could be had.
  RouteListener(SoupServer* server, GMainContext* context);
  ~RouteListener();
  RouteListener(const RouteListener&) = delete;
  RouteListener& operator=(const RouteListener&) = delete;

  int port() const { return port_; }

 private:
  struct Connection {
    GIOStream* stream;
    GSocketAddress* peer;  // the address the server hands back with each of its requests
    gint64 deadline;       // monotonic time; 0 while a request of it is being answered
  };

  bool listen();
  void watch();
  void take_waiting();
  void take(GSocket* socket);
  bool make_room();
  void sweep();
  Connection* connection_of(SoupServerMessage* message);
  static gboolean on_incoming(GSocket*, GIOCondition, gpointer self);
  static gboolean on_retry(gpointer self);
  static gboolean on_sweep(gpointer self);
  static void on_request_read(SoupServer*, SoupServerMessage* message, gpointer self);
  static void on_request_done(SoupServer*, SoupServerMessage* message, gpointer self);

  SoupServer* server_;
  GMainContext* context_;
  GSocket* socket_ = nullptr;
  GSource* incoming_ = nullptr;
  GSource* retry_ = nullptr;
  GSource* sweeper_ = nullptr;
  int port_ = 0;
  std::vector<Connection> connections_;  // oldest first
};

}  // namespace korvanta
