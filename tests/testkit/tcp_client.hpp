#pragma once
// A plain TCP client of a loopback port, on 127.0.0.1 or [::1], for tests that play a browser or
// another local program; the socket is closed when the object dies.
#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace korvanta::testkit {

class TcpClient {
 public:
  // Connects in the network namespace of the calling thread; connected() tells whether it did.
  explicit TcpClient(std::uint16_t port, int family = AF_INET);
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  bool connected() const { return connected_; }
  // Sends the bytes; a failure (the peer gone) is left for the answer to show.
  void send_text(const std::string& bytes);
  // Everything the peer sends until it closes.
  std::string answer();
  std::string exchange(const std::string& request) {
    send_text(request);
    return answer();
  }

 private:
  int fd_;
  bool connected_ = false;
};

}  // namespace korvanta::testkit
