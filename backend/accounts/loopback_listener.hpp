#pragma once
// The loopback end of the browser sign-in: a listener on 127.0.0.1 (and, for a redirect to the
// name localhost, on [::1] at the same port) with a port the system chooses. It serves the
// connections that come until the browser's redirect with the sign-in's state arrives, reads the
// code or the provider's error out of it, answers with the result page (accounts/redirect_page)
// and hands the code back.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/expected.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {

inline constexpr std::chrono::seconds kRedirectWaitLimit{90};
// How long one connection may take to send its request head.
inline constexpr std::chrono::seconds kRedirectReadWait{5};
// Connections served at once; a further one closes the one that has waited longest.
inline constexpr std::size_t kRedirectConnectionLimit = 64;

// The loopback addresses a redirect reaches: 127.0.0.1 for an address that names it, both
// 127.0.0.1 and [::1] for the name localhost, which a browser may resolve to either.
enum class LoopbackAddresses { Ipv4, Ipv4AndIpv6 };

// Listening TCP sockets on one port; closed when the object dies.
class LoopbackListener {
 public:
  void add(OwnedFd fd) { fds_.push_back(std::move(fd)); }
  const std::vector<OwnedFd>& fds() const { return fds_; }
  std::uint16_t port() const;

 private:
  std::vector<OwnedFd> fds_;
};

// Listens (backlog 128) on 127.0.0.1 at `port`, port 0 letting the system choose, and for
// Ipv4AndIpv6 on [::1] at the same port too. A machine without an IPv6 loopback address gets the
// IPv4 socket alone: no process can receive on an address that is not there. When [::1] is held
// by another socket at the chosen port, further ports are tried (with port 0); the failure is of
// kind Busy when the port stays taken, otherwise kind Other; its text is the system's.
Expected<LoopbackListener> bind_loopback_listener(LoopbackAddresses addresses = LoopbackAddresses::Ipv4,
                                                  std::uint16_t port = 0);

// Serves the listener's connections until a request with the expected state and a code or an
// error arrives, or until `limit` has passed. Each connection has kRedirectReadWait to send its
// head (one that does not is closed); a head beyond kRedirectHeadLimit bytes, and every other
// request, is answered with the failure page and the wait goes on. The result is the code,
// "OAuth error: {}" for the provider's error, or at the limit: the state-mismatch text when a
// redirect with another or no state came, "No authorization code received." when one with the
// state but neither code nor error came, else the time-out text in the page's language.
Expected<std::string> wait_for_oauth_redirect(const LoopbackListener& listener, std::string_view expected_state,
                                              std::string_view locale,
                                              std::chrono::milliseconds limit = kRedirectWaitLimit);

// The code, or "No authorization code received.".
Expected<std::string> require_auth_code(const std::optional<std::string>& code);

}  // namespace korvanta
