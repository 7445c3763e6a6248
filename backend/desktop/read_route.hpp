#pragma once
#include <libsoup/soup.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <stop_token>
#include <string_view>

#include "common/tasks.hpp"
#include "desktop/route_listener.hpp"

namespace korvanta {

class GtkDesktop;

// A second road for `explorer_read`, beside the page scheme: an HTTP server on 127.0.0.1 that
// hands a page the bytes of a read in large pieces. (The scheme's answers reach the page in
// pieces of 8 KiB, which holds a read to a few tens of MB/s.) A page asks with a GET of the
// address of its window, which holds a random token of that window, with the command's JSON
// arguments in the query's "args" (a request without a body goes out in one piece, where a POST's
// body would wait for the acknowledgement of its head). The token is all that names the window,
// so a request with an unknown token, another host, another origin (or either named twice), a
// body or arguments over the bound, or from a window that does not show the page it was built
// with, is refused before any command runs; the command then runs through the same gate as on the
// scheme, with the label of the token's window. A "Range" header is ignored: a read answers its
// whole range. The server runs on a thread of its own, so that a read never waits for the
// windows' drawing on the event loop; its listener (RouteListener) bounds what it holds.
class ReadRoute {
 public:
  // Listens on a free port of 127.0.0.1; without one the route stays closed and pages read
  // through the scheme.
  explicit ReadRoute(GtkDesktop& desktop);
  ~ReadRoute();
  ReadRoute(const ReadRoute&) = delete;
  ReadRoute& operator=(const ReadRoute&) = delete;

  // "http://127.0.0.1:<port>", the source the policy of a served window's page names; empty when closed.
  const std::string& origin() const { return origin_; }
  // The address to which the window's page sends its reads, with a new token for a label that
  // has none; empty when closed.
  std::string address_for(const std::string& label);
  // Whether the window has an address of its own here (its page's policy then names the origin).
  bool serves(const std::string& label);
  // Whether the window shows the page it was built with (told by the window on each load); the
  // route answers a window's token only then.
  void set_showing_own_page(const std::string& label, bool own);
  // The window is gone: its token names nothing any more.
  void forget(const std::string& label);

 private:
  struct Window {
    std::string token;
    bool own_page = false;
  };

  // Runs the server's loop until `stop` is asked for.
  void serve(const std::stop_token& stop);
  static void on_headers(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self);
  static void on_request(SoupServer*, SoupServerMessage* message, const char*, GHashTable* query, gpointer self);
  // The label of the window a request comes from, or the HTTP status that refuses it.
  std::string caller_of(SoupServerMessage* message, const char* path, int& refusal);
  void run(SoupServerMessage* message, const std::string& label, std::string_view args);

  GtkDesktop& desktop_;
  GMainContext* context_;
  GMainLoop* loop_;
  SoupServer* server_ = nullptr;
  std::unique_ptr<RouteListener> listener_;
  std::string origin_, host_;
  std::mutex mutex_;
  std::map<std::string, Window> windows_;  // by label
  Task<void> serving_;  // the loop's task, ended before what it serves goes
};

}  // namespace korvanta
