#pragma once
#include <libsoup/soup.h>

#include <map>
#include <string>

namespace korvanta {

class GtkDesktop;

// A second road for `explorer_read`, beside the page scheme: an HTTP server on 127.0.0.1 that
// hands a page the bytes of a read in large pieces. (The scheme's answers reach the page in
// pieces of 8 KiB, which holds a read to a few tens of MB/s.) A page posts the command's JSON
// arguments to the address of its window, which holds a random token of that window; the token
// is all that names the window, so a request with an unknown token, another host, another origin
// or a body over the bound is refused before any command runs. The command then runs through the
// same gate as on the scheme, with the label of the token's window. Event-loop thread only.
class ReadRoute {
 public:
  // Listens on a free port of 127.0.0.1; without one the route stays closed and pages read
  // through the scheme.
  explicit ReadRoute(GtkDesktop& desktop);
  ~ReadRoute();
  ReadRoute(const ReadRoute&) = delete;
  ReadRoute& operator=(const ReadRoute&) = delete;

  // "http://127.0.0.1:<port>", the source a page's "connect-src" names; empty when closed.
  const std::string& origin() const { return origin_; }
  // The address to which the window's page posts its reads, with a new token for a label that
  // has none; empty when closed.
  std::string address_for(const std::string& label);
  // The window is gone: its token names nothing any more.
  void forget(const std::string& label);

 private:
  static void on_headers(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self);
  static void on_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self);
  // The label of the window a request comes from, or the HTTP status that refuses it.
  std::string caller_of(SoupServerMessage* message, const char* path, int& refusal) const;
  void run(SoupServerMessage* message, const std::string& label);

  GtkDesktop& desktop_;
  SoupServer* server_ = nullptr;
  std::string origin_, host_;
  std::map<std::string, std::string> tokens_;  // label -> token
};

}  // namespace korvanta
