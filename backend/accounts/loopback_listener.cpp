#include "accounts/loopback_listener.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include "common/utf8.hpp"

namespace korvanta {
namespace {

constexpr auto kAcceptInterval = std::chrono::milliseconds(100);
constexpr std::size_t kRequestLimit = 4096;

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

struct RedirectValues {
  std::optional<std::string> code, state, error;
};

// The request target's query: after its first "?" up to the next "?".
std::string_view query_of(std::string_view request) {
  std::string_view line = request.substr(0, request.find('\n'));
  auto word_start = [&](std::size_t from) { return line.find_first_not_of(" \t\r\f\v", from); };
  std::size_t first = word_start(0);
  if (first == std::string_view::npos) return {};
  std::size_t gap = line.find_first_of(" \t\r\f\v", first);
  std::size_t second = gap == std::string_view::npos ? gap : word_start(gap);
  if (second == std::string_view::npos) return {};
  std::string_view target = line.substr(second, line.find_first_of(" \t\r\f\v", second) - second);
  auto mark = target.find('?');
  if (mark == std::string_view::npos) return {};
  target.remove_prefix(mark + 1);
  return target.substr(0, target.find('?'));
}

// The last "code", "state" and "error" of the query, taken as they arrived (no decoding).
RedirectValues redirect_values(std::string_view query) {
  RedirectValues values;
  for (std::size_t start = 0; start <= query.size();) {
    std::size_t end = std::min(query.find('&', start), query.size());
    std::string_view piece = query.substr(start, end - start);
    auto eq = piece.find('=');
    std::string_view key = piece.substr(0, eq);
    std::string value(eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1));
    if (key == "code") values.code = value;
    if (key == "state") values.state = value;
    if (key == "error") values.error = value;
    start = end + 1;
  }
  return values;
}

// One connection, closed when the object dies.
struct Connection {
  int fd;
  ~Connection() { ::close(fd); }
};

Expected<std::string> answer_redirect(const Connection& connection, std::string_view expected_state,
                                      std::string_view locale) {
  int flags = fcntl(connection.fd, F_GETFL);
  if (flags < 0 || fcntl(connection.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    return Failure(FailureKind::Other, fmt::format("Failed to set stream to blocking: {}", os_error_text(errno)));
  timeval wait{kRedirectReadWait.count(), 0};
  setsockopt(connection.fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);  // a failure to set it is ignored
  char buffer[kRequestLimit];
  ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
  if (got < 0) return Failure(FailureKind::Other, fmt::format("Read failed: {}", os_error_text(errno)));
  RedirectValues values = redirect_values(query_of(utf8_lossy(std::string_view(buffer, static_cast<std::size_t>(got)))));
  bool state_matches = values.state && *values.state == expected_state;
  std::string answer = redirect_result_answer(state_matches && values.code && !values.error, locale);
  (void)::send(connection.fd, answer.data(), answer.size(), MSG_NOSIGNAL);  // a failure to write is ignored
  if (!state_matches)
    return Failure(FailureKind::Other, "OAuth state mismatch \u2014 possible CSRF attack. Please try again.");
  if (values.error) return Failure(FailureKind::Other, fmt::format("OAuth error: {}", *values.error));
  return require_auth_code(values.code);
}

}  // namespace

LoopbackListener::~LoopbackListener() {
  if (fd_ >= 0) ::close(fd_);
}

std::uint16_t LoopbackListener::port() const {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

Expected<LoopbackListener> bind_loopback_listener() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Failure(FailureKind::Other, os_error_text(errno));
  LoopbackListener listener(fd);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = 0;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 128) != 0)
    return Failure(FailureKind::Other, os_error_text(errno));
  return listener;
}

Expected<std::string> wait_for_oauth_redirect(const LoopbackListener& listener, std::string_view expected_state,
                                              std::string_view locale, std::chrono::milliseconds limit) {
  int flags = fcntl(listener.fd(), F_GETFL);
  if (flags < 0 || fcntl(listener.fd(), F_SETFL, flags | O_NONBLOCK) != 0)
    return Failure(FailureKind::Other, fmt::format("Failed to set nonblocking: {}", os_error_text(errno)));
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    int fd = ::accept4(listener.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) return answer_redirect(Connection{fd}, expected_state, locale);
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      return Failure(FailureKind::Other, fmt::format("Accept failed: {}", os_error_text(errno)));
    if (std::chrono::steady_clock::now() - start > limit)
      return Failure(FailureKind::Other, std::string(texts_for(locale).timed_out));
    std::this_thread::sleep_for(kAcceptInterval);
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
