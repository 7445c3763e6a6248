#include "accounts/loopback_listener.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>

#include "accounts/redirect_page.hpp"
#include "accounts/redirect_request.hpp"
#include "texts/sign_in_texts.hpp"

namespace korvanta {
namespace {

using Clock = std::chrono::steady_clock;

// Ports tried when [::1] is taken at the one the system gave for 127.0.0.1.
constexpr int kBindTries = 16;

constexpr std::string_view kStateMismatchText = "OAuth state mismatch \u2014 possible CSRF attack. Please try again.";

std::string os_error_text(int err) { return fmt::format("{} (os error {})", std::strerror(err), err); }

Failure bind_failure(int err) {
  return Failure(err == EADDRINUSE ? FailureKind::Busy : FailureKind::Other, os_error_text(err));
}

// A listening socket at the address in `out`; the system's error number when there is none.
int listen_on(const sockaddr* addr, socklen_t size, OwnedFd& out) {
  OwnedFd fd(::socket(addr->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
  int on = 1;
  if (fd.get() < 0 ||
      (addr->sa_family == AF_INET6 && setsockopt(fd.get(), IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) != 0) ||
      ::bind(fd.get(), addr, size) != 0 || ::listen(fd.get(), 128) != 0)
    return errno;
  out = std::move(fd);
  return 0;
}

Expected<OwnedFd> listen_ipv4(std::uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  OwnedFd fd;
  if (int err = listen_on(reinterpret_cast<const sockaddr*>(&addr), sizeof addr, fd)) return bind_failure(err);
  return fd;
}

// [::1] at the port, or no socket when this machine has no IPv6 loopback address at all.
Expected<std::optional<OwnedFd>> listen_ipv6(std::uint16_t port) {
  sockaddr_in6 addr{};
  addr.sin6_family = AF_INET6;
  addr.sin6_port = htons(port);
  addr.sin6_addr = in6addr_loopback;
  OwnedFd fd;
  int err = listen_on(reinterpret_cast<const sockaddr*>(&addr), sizeof addr, fd);
  if (err == EAFNOSUPPORT || err == EADDRNOTAVAIL) return std::optional<OwnedFd>();
  if (err) return bind_failure(err);
  return std::optional<OwnedFd>(std::move(fd));
}

Expected<LoopbackListener> listen_once(LoopbackAddresses addresses, std::uint16_t port) {
  LoopbackListener listener;
  auto ipv4 = listen_ipv4(port);
  if (!ipv4) return ipv4.failure();
  listener.add(std::move(*ipv4));
  if (addresses == LoopbackAddresses::Ipv4) return listener;
  auto ipv6 = listen_ipv6(listener.port());
  if (!ipv6) return ipv6.failure();
  if (*ipv6) listener.add(std::move(**ipv6));
  return listener;
}

bool set_nonblocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A connection that has not yet sent its whole request head, or that sent one beyond the bound
// and was answered.
struct Pending {
  OwnedFd fd;
  Clock::time_point deadline;
  RequestHead head;
  // The failure page went out for a head beyond the bound; what the peer still sends is read and
  // dropped until it closes, so that closing does not reset the connection before it read the page.
  bool answered = false;
  bool done = false;
};

struct Waiting {
  std::string_view expected_state;
  std::string_view locale;
  std::deque<Pending> open;  // in the order they came, so the first is the first to time out
};

void answer(int fd, SignInOutcome outcome, std::string_view locale) {
  std::string text = redirect_result_answer(outcome, locale);
  (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL);  // a failure to write is ignored
  ::shutdown(fd, SHUT_WR);
}

// Answers a whole head and tells whether it ends the wait, and how. A redirect that carries a code,
// a state or an error ends it at once, in the wrong state too; other requests (the browser's icon,
// another path) are answered and the wait goes on. The page shows success only for the sign-in's
// own state with a code and no error.
std::optional<Expected<std::string>> judge(const Waiting& w, const Pending& p) {
  RedirectRequest r = read_redirect_request(p.head.text());
  bool ours = r.state && *r.state == w.expected_state;
  answer(p.fd.get(), r.redirect && ours && r.code && !r.error ? SignInOutcome::Succeeded : SignInOutcome::Failed,
         w.locale);
  if (!r.redirect || !(r.state || r.code || r.error)) return std::nullopt;
  if (!ours) return Expected<std::string>(Failure(FailureKind::Other, std::string(kStateMismatchText)));
  if (r.error) return Expected<std::string>(Failure(FailureKind::Other, fmt::format("OAuth error: {}", *r.error)));
  return require_auth_code(r.code);
}

// Reads what the connection holds; true once its head is whole, too large, or the peer is gone.
// An answered connection's bytes are dropped.
bool read_available(Pending& p, bool& gone) {
  char buffer[16384];
  for (;;) {
    ssize_t got = ::recv(p.fd.get(), buffer, sizeof buffer, 0);
    if (got > 0 && !p.answered &&
        p.head.add(std::string_view(buffer, static_cast<std::size_t>(got))) != RequestHead::Status::Incomplete)
      return true;
    if (got > 0 || (got < 0 && errno == EINTR)) continue;
    gone = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    return gone;
  }
}

// Takes every connection waiting at the socket; a connection beyond the limit closes the oldest.
Expected<void> accept_waiting(Waiting& w, int listen_fd) {
  for (;;) {
    int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {};
    if (fd < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
    if (fd < 0) return Failure(FailureKind::Other, fmt::format("Accept failed: {}", os_error_text(errno)));
    if (w.open.size() >= kRedirectConnectionLimit) w.open.pop_front();
    w.open.push_back(Pending{OwnedFd(fd), Clock::now() + kRedirectReadWait, RequestHead{}});
  }
}

// The failure at the time limit.
Failure at_limit(const Waiting& w) {
  return Failure(FailureKind::Other, std::string(sign_in_texts(w.locale).timed_out));
}

// Serves the connections that poll found ready; the result when one of them ends the wait.
std::optional<Expected<std::string>> serve_ready(Waiting& w, const std::vector<pollfd>& polled, std::size_t first) {
  for (std::size_t i = 0; i < w.open.size() && first + i < polled.size(); ++i) {
    Pending& p = w.open[i];
    bool gone = false;
    if (polled[first + i].revents == 0 || !read_available(p, gone)) continue;
    if (gone) {
      p.done = true;  // a connection gone before its head ends is not answered
    } else if (p.head.status() == RequestHead::Status::TooLarge) {
      answer(p.fd.get(), SignInOutcome::Failed, w.locale);
      p.answered = true;
    } else {
      p.done = true;
      if (auto result = judge(w, p)) return result;
    }
  }
  std::erase_if(w.open, [](const Pending& p) { return p.done; });
  return std::nullopt;
}

// How long poll may sleep: until the limit or the first connection's time-out.
int poll_wait_ms(const Waiting& w, Clock::time_point deadline, Clock::time_point now) {
  Clock::time_point until = w.open.empty() ? deadline : std::min(deadline, w.open.front().deadline);
  auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
  return static_cast<int>(std::clamp<std::int64_t>(wait, 0, 60'000));
}

}  // namespace

std::uint16_t LoopbackListener::port() const {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (fds_.empty() || getsockname(fds_.front().get(), reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
  return ntohs(addr.sin_port);
}

Expected<LoopbackListener> bind_loopback_listener(LoopbackAddresses addresses, std::uint16_t port) {
  for (int tries = 1;; ++tries) {
    auto listener = listen_once(addresses, port);
    if (listener || port != 0 || listener.failure().kind != FailureKind::Busy || tries == kBindTries) return listener;
  }
}

Expected<std::string> wait_for_oauth_redirect(const LoopbackListener& listener, std::string_view expected_state,
                                              std::string_view locale, std::chrono::milliseconds limit) {
  for (const OwnedFd& fd : listener.fds())
    if (!set_nonblocking(fd.get()))
      return Failure(FailureKind::Other, fmt::format("Failed to set nonblocking: {}", os_error_text(errno)));
  const Clock::time_point deadline = Clock::now() + limit;
  Waiting w{expected_state, locale, {}};
  for (;;) {
    Clock::time_point now = Clock::now();
    std::erase_if(w.open, [now](const Pending& p) { return p.deadline <= now; });
    if (now >= deadline) return at_limit(w);
    std::vector<pollfd> polled;
    for (const OwnedFd& fd : listener.fds()) polled.push_back({fd.get(), POLLIN, 0});
    for (const Pending& p : w.open) polled.push_back({p.fd.get(), POLLIN, 0});
    if (::poll(polled.data(), polled.size(), poll_wait_ms(w, deadline, now)) < 0 && errno != EINTR)
      return Failure(FailureKind::Other, fmt::format("Accept failed: {}", os_error_text(errno)));
    if (auto result = serve_ready(w, polled, listener.fds().size())) return std::move(*result);
    for (std::size_t i = 0; i < listener.fds().size(); ++i)
      if (polled[i].revents != 0)
        if (auto accepted = accept_waiting(w, listener.fds()[i].get()); !accepted) return accepted.failure();
  }
}

Expected<std::string> require_auth_code(const std::optional<std::string>& code) {
  if (!code) return Failure(FailureKind::Other, "No authorization code received.");
  return *code;
}

}  // namespace korvanta
