#pragma once
// A scripted HTTPS server for the sign-in's endpoints: TLS with a certificate of a test CA,
// one request per connection handed to the handler, whose reply is sent as it is. It listens on
// 127.0.0.1 with a free port, or on a given port inside a network namespace.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testkit/test_ca.hpp"

namespace korvanta::testkit {

class DnsNamespace;

struct HttpsRequestSeen {
  std::string raw;     // every byte received: head and body
  std::string method;  // "GET", "POST"
  std::string target;  // "/common/oauth2/v2.0/token?x=1"
  std::string host;    // the Host header
  std::string body;
  std::string path() const { return target.substr(0, target.find('?')); }
};

struct HttpsReply {
  std::string bytes;         // sent as they are; empty: nothing is sent
  bool close_notify = true;  // false: the socket is closed without TLS's close_notify
  bool hold_open = false;    // keep the connection open until the server stops
};

// "HTTP/1.1 {status}" with a JSON body and its Content-Length.
HttpsReply json_reply(const std::string& body, int status = 200);

class FakeHttpsServer {
 public:
  using Handler = std::function<HttpsReply(const HttpsRequestSeen&)>;

  // On 127.0.0.1 with a port the system picks.
  FakeHttpsServer(const ServerCertificate& certificate, Handler handler);
  // On 127.0.0.1:port inside the namespace.
  FakeHttpsServer(const ServerCertificate& certificate, Handler handler, const DnsNamespace& ns, std::uint16_t port);
  ~FakeHttpsServer();
  FakeHttpsServer(const FakeHttpsServer&) = delete;
  FakeHttpsServer& operator=(const FakeHttpsServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::vector<HttpsRequestSeen> requests() const;

 private:
  void start(const ServerCertificate& certificate);
  void accept_loop();
  void serve(int fd);

  Handler handler_;
  void* ctx_ = nullptr;
  int listen_fd_ = -1;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::vector<HttpsRequestSeen> requests_;
  std::vector<int> client_fds_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
  bool stopping_ = false;
};

}  // namespace korvanta::testkit
