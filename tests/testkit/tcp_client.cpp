/*
 * Opens one TCP connection to a loopback port on construction, writes requests to it and collects
 * the reply until end of stream, so answer() and exchange() block for as long as the peer keeps
 * the connection open.
 */
#include "testkit/tcp_client.hpp"

#include <netinet/in.h>
#include <unistd.h>

namespace korvanta::testkit {

TcpClient::TcpClient(std::uint16_t port, int family) : fd_(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  v4.sin_port = htons(port);
  v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  v6.sin6_port = htons(port);
  v6.sin6_addr = in6addr_loopback;
  connected_ = family == AF_INET ? ::connect(fd_, reinterpret_cast<sockaddr*>(&v4), sizeof v4) == 0
                                 : ::connect(fd_, reinterpret_cast<sockaddr*>(&v6), sizeof v6) == 0;
}

TcpClient::~TcpClient() {
  if (fd_ >= 0) ::close(fd_);
}

// MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE would by
// default end the test process.
void TcpClient::send_text(const std::string& bytes) { (void)::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

std::string TcpClient::answer() {
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

}  // namespace korvanta::testkit
