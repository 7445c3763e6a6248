/*
 * Builds listening TCP sockets for tests on IPv4 addresses or the IPv6 loopback. Both listen
 * functions set their options first and then pass the descriptor to bound_or_none, which does the
 * bind and listen. A descriptor that comes back belongs to the caller, who must close it.
 */
#include "testkit/tcp_listen.hpp"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace korvanta::testkit {

sockaddr_in ipv4_address(const std::string& address, std::uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  inet_pton(AF_INET, address.c_str(), &addr.sin_addr);
  return addr;
}

namespace {

// Takes over fd: when bind or listen fails it is closed here, so callers just pass the -1 on.
int bound_or_none(int fd, const sockaddr* addr, socklen_t size) {
  if (bind(fd, addr, size) != 0 || listen(fd, 16) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int listen_tcp(const std::string& address, std::uint16_t port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr = ipv4_address(address, port);
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  return bound_or_none(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
}

int listen_tcp_ipv6_loopback(std::uint16_t port) {
  int fd = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in6 addr{};
  addr.sin6_family = AF_INET6;
  addr.sin6_port = htons(port);
  addr.sin6_addr = in6addr_loopback;
  int one = 1;
  // Set before the bind, since that is when the kernel weighs these options against sockets
  // already on the port.
  for (int option : {SO_REUSEADDR, SO_REUSEPORT}) setsockopt(fd, SOL_SOCKET, option, &one, sizeof one);
  setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
  return bound_or_none(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
}

}  // namespace korvanta::testkit
