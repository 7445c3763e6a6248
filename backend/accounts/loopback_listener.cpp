#include "accounts/loopback_listener.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>

#include "accounts/redirect_request.hpp"

namespace korvanta {
namespace {

using Clock = std::chrono::steady_clock;

// Ports tried when [::1] is taken at the one the system gave for 127.0.0.1.
constexpr int kBindTries = 16;

std::string os_error_text(int err) { return fmt::format("{} (os error {})", std::strerror(err), err); }

struct PageTexts {
  std::string_view language;
  std::string_view success_title, success_message, failure_title, failure_message, timed_out;
};

constexpr std::array<PageTexts, 6> kPageTexts = {{
    {"en", "Sign-in successful", "You can close this window and return to the app.", "Sign-in failed",
     "The sign-in was cancelled or denied. Please try again in the app.",
     "Sign-in cancelled: the browser window was closed or the time ran out."},
    {"de", "Anmeldung erfolgreich", "Du kannst dieses Fenster schließen und zur App zurückkehren.",
     "Anmeldung fehlgeschlagen",
     "Die Anmeldung wurde abgebrochen oder abgelehnt. Bitte versuche es erneut in der App.",
     "Anmeldung abgebrochen: Das Browser-Fenster wurde geschlossen oder die Zeit ist abgelaufen."},
    {"fr", "Connexion réussie", "Vous pouvez fermer cette fenêtre et revenir à l\u2019application.",
     "Échec de la connexion", "La connexion a été annulée ou refusée. Veuillez réessayer dans l\u2019application.",
     "Connexion annulée\u00a0: la fenêtre du navigateur a été fermée ou le délai est écoulé."},
    {"es", "Inicio de sesión exitoso", "Puedes cerrar esta ventana y volver a la aplicación.",
     "Error de inicio de sesión", "La conexión fue cancelada o rechazada. Inténtalo de nuevo en la aplicación.",
     "Inicio de sesión cancelado: se cerró la ventana del navegador o se agotó el tiempo."},
    {"tr", "Giriş başarılı", "Bu pencereyi kapatıp uygulamaya dönebilirsiniz.", "Giriş başarısız",
     "Bağlantı iptal edildi veya reddedildi. Lütfen uygulamada tekrar deneyin.",
     "Giriş iptal edildi: tarayıcı penceresi kapatıldı veya süre doldu."},
    {"zh", "登录成功", "您可以关闭此窗口并返回应用程序。", "登录失败", "登录已取消或被拒绝。请在应用中重试。",
     "登录已取消：浏览器窗口已关闭或已超时。"},
}};

const PageTexts& texts_for(std::string_view locale) {
  for (const auto& t : kPageTexts)
    if (t.language == locale) return t;
  return kPageTexts[0];
}

// A socket, closed when the object dies.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

Failure bind_failure(int err) {
  return Failure(err == EADDRINUSE ? FailureKind::Busy : FailureKind::Other, os_error_text(err));
}

// A listening socket at the address in `out`; the system's error number when there is none.
int listen_on(const sockaddr* addr, socklen_t size, Fd& out) {
  Fd fd(::socket(addr->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
  int on = 1;
  if (fd.get() < 0 ||
      (addr->sa_family == AF_INET6 && setsockopt(fd.get(), IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) != 0) ||
      ::bind(fd.get(), addr, size) != 0 || ::listen(fd.get(), 128) != 0)
    return errno;
  out = std::move(fd);
  return 0;
}

Expected<Fd> listen_ipv4(std::uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Fd fd(-1);
  if (int err = listen_on(reinterpret_cast<const sockaddr*>(&addr), sizeof addr, fd)) return bind_failure(err);
  return fd;
}

// [::1] at the port, or no socket when this machine has no IPv6 loopback address at all.
Expected<std::optional<Fd>> listen_ipv6(std::uint16_t port) {
  sockaddr_in6 addr{};
  addr.sin6_family = AF_INET6;
  addr.sin6_port = htons(port);
  addr.sin6_addr = in6addr_loopback;
  Fd fd(-1);
  int err = listen_on(reinterpret_cast<const sockaddr*>(&addr), sizeof addr, fd);
  if (err == EAFNOSUPPORT || err == EADDRNOTAVAIL) return std::optional<Fd>();
  if (err) return bind_failure(err);
  return std::optional<Fd>(std::move(fd));
}

Expected<LoopbackListener> listen_once(LoopbackAddresses addresses, std::uint16_t port) {
  LoopbackListener listener;
  auto ipv4 = listen_ipv4(port);
  if (!ipv4) return ipv4.failure();
  listener.add(ipv4->release());
  if (addresses == LoopbackAddresses::Ipv4) return listener;
  auto ipv6 = listen_ipv6(listener.port());
  if (!ipv6) return ipv6.failure();
  if (*ipv6) listener.add((*ipv6)->release());
  return listener;
}

bool set_nonblocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A connection that has not yet sent its whole request head.
struct Pending {
  Fd fd;
  Clock::time_point deadline;
  RequestHead head;
  bool done = false;
};

// What the wait has seen that the time limit reports, the most telling last.
enum class Seen { Nothing, OtherState, StateWithoutCode };

struct Waiting {
  std::string_view expected_state;
  std::string_view locale;
  std::deque<Pending> open;  // in the order they came, so the first is the first to time out
  Seen seen = Seen::Nothing;
};

void answer(int fd, bool success, std::string_view locale) {
  std::string text = redirect_result_answer(success, locale);
  (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL);  // a failure to write is ignored
  ::shutdown(fd, SHUT_WR);
}

// Answers a whole head and tells whether it ends the wait, and how.
std::optional<Expected<std::string>> judge(Waiting& w, const Pending& p) {
  RedirectRequest r = read_redirect_request(p.head.text());
  bool ours = r.redirect && r.state && *r.state == w.expected_state;
  bool ends = ours && (r.code || r.error);
  answer(p.fd.get(), ends && !r.error, w.locale);
  if (ends && r.error) return Expected<std::string>(Failure(FailureKind::Other, fmt::format("OAuth error: {}", *r.error)));
  if (ends) return require_auth_code(r.code);
  if (ours)
    w.seen = Seen::StateWithoutCode;
  else if (r.redirect && (r.state || r.code || r.error))
    w.seen = std::max(w.seen, Seen::OtherState);
  return std::nullopt;
}

// Reads what the connection holds; true once its head is whole, too large, or the peer is gone.
bool read_available(Pending& p, bool& gone) {
  char buffer[2048];
  for (;;) {
    ssize_t got = ::recv(p.fd.get(), buffer, sizeof buffer, 0);
    if (got > 0 && p.head.add(std::string_view(buffer, static_cast<std::size_t>(got))) != RequestHead::Status::Incomplete)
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
    w.open.push_back(Pending{Fd(fd), Clock::now() + kRedirectReadWait, RequestHead{}});
  }
}

// The failure at the time limit.
Failure at_limit(const Waiting& w) {
  switch (w.seen) {
    case Seen::OtherState:
      return Failure(FailureKind::Other, "OAuth state mismatch \u2014 possible CSRF attack. Please try again.");
    case Seen::StateWithoutCode:
      return require_auth_code(std::nullopt).failure();
    case Seen::Nothing:
      break;
  }
  return Failure(FailureKind::Other, std::string(texts_for(w.locale).timed_out));
}

// Serves the connections that poll found ready; the result when one of them ends the wait.
std::optional<Expected<std::string>> serve_ready(Waiting& w, const std::vector<pollfd>& polled, std::size_t first) {
  for (std::size_t i = 0; i < w.open.size() && first + i < polled.size(); ++i) {
    Pending& p = w.open[i];
    bool gone = false;
    if (polled[first + i].revents == 0 || !read_available(p, gone)) continue;
    p.done = true;  // a connection gone before its head ends, or with a head beyond the bound, is not answered
    if (gone || p.head.status() != RequestHead::Status::Complete) continue;
    if (auto result = judge(w, p)) return result;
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

LoopbackListener::~LoopbackListener() {
  for (int fd : fds_) ::close(fd);
}

std::uint16_t LoopbackListener::port() const {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (fds_.empty() || getsockname(fds_.front(), reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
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
  for (int fd : listener.fds())
    if (!set_nonblocking(fd))
      return Failure(FailureKind::Other, fmt::format("Failed to set nonblocking: {}", os_error_text(errno)));
  const Clock::time_point deadline = Clock::now() + limit;
  Waiting w{expected_state, locale, {}, Seen::Nothing};
  for (;;) {
    Clock::time_point now = Clock::now();
    std::erase_if(w.open, [now](const Pending& p) { return p.deadline <= now; });
    if (now >= deadline) return at_limit(w);
    std::vector<pollfd> polled;
    for (int fd : listener.fds()) polled.push_back({fd, POLLIN, 0});
    for (const Pending& p : w.open) polled.push_back({p.fd.get(), POLLIN, 0});
    if (::poll(polled.data(), polled.size(), poll_wait_ms(w, deadline, now)) < 0 && errno != EINTR)
      return Failure(FailureKind::Other, fmt::format("Accept failed: {}", os_error_text(errno)));
    if (auto result = serve_ready(w, polled, listener.fds().size())) return std::move(*result);
    for (std::size_t i = 0; i < listener.fds().size(); ++i)
      if (polled[i].revents != 0)
        if (auto accepted = accept_waiting(w, listener.fds()[i]); !accepted) return accepted.failure();
  }
}

Expected<std::string> require_auth_code(const std::optional<std::string>& code) {
  if (!code) return Failure(FailureKind::Other, "No authorization code received.");
  return *code;
}

std::string redirect_result_page(bool success, std::string_view locale) {
  const PageTexts& t = texts_for(locale);
  return fmt::format(
      "<!doctype html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n<title>Korvanta</title>\n<style>\n"
      "*{{margin:0;padding:0;box-sizing:border-box}}\n"
      "body{{font-family:-apple-system,BlinkMacSystemFont,'Segoe UI',Roboto,sans-serif;min-height:100vh;display:flex;"
      "align-items:center;justify-content:center;background:#fafafa;color:#1f2937}}\n"
      ".card{{text-align:center;padding:48px 40px;max-width:380px}}\n"
      ".icon{{width:56px;height:56px;border-radius:50%;background:{};color:#fff;display:flex;align-items:center;"
      "justify-content:center;margin:0 auto 20px;font-size:28px}}\n"
      "h1{{font-size:14px;letter-spacing:0.12em;text-transform:uppercase;color:#2563eb;font-weight:500;"
      "margin-bottom:16px}}\n"
      "h2{{font-size:20px;font-weight:600;margin-bottom:8px}}\n"
      "p{{font-size:14px;color:#6b7280;line-height:1.5}}\n"
      "</style>\n</head>\n<body>\n<div class=\"card\">\n<div class=\"icon\">{}</div>\n<h1>KORVANTA</h1>\n"
      "<h2>{}</h2>\n<p>{}</p>\n</div>\n<script>setTimeout(()=>window.close(),4000)</script>\n</body>\n</html>\n",
      success ? "#2563eb" : "#dc2626", success ? "&#10003;" : "&#10007;",
      success ? t.success_title : t.failure_title, success ? t.success_message : t.failure_message);
}

std::string redirect_result_answer(bool success, std::string_view locale) {
  std::string page = redirect_result_page(success, locale);
  return fmt::format("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: {}\r\n"
                     "Connection: close\r\n\r\n{}",
                     page.size(), page);
}

}  // namespace korvanta
