#pragma once
#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace korvanta::testkit {

// The socket address of an IPv4 address text ("127.0.0.3") and a port.
sockaddr_in ipv4_address(const std::string& address, std::uint16_t port);

// A TCP socket listening on the address and port (0: one the system picks), SO_REUSEADDR set,
// in the network namespace of the calling thread; -1 when it cannot be made.
int listen_tcp(const std::string& address, std::uint16_t port);

// The same on [::1] alone (IPV6_V6ONLY), with SO_REUSEADDR and SO_REUSEPORT set as a program that
// tries to share a port would; -1 when it cannot be made.
int listen_tcp_ipv6_loopback(std::uint16_t port);

}  // namespace korvanta::testkit
