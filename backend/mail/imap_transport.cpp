/*
 * Opens TCP connections and carries bytes over them, plain or through TLS, on non-blocking
 * sockets. connect_with_timeout yields a connected Socket, which PlainStream then reads and writes
 * directly or TlsConnector::connect wraps in a TlsStream once the handshake is done. Both streams
 * try the operation first and call Socket::wait when it would block; that wait ends at readiness,
 * the stop request, the idle limit or the deadline. Streams, waits and the handshake fail with
 * ImapFailure, while connecting answers with a ConnectFailure value and the TlsConnector
 * constructor throws std::runtime_error.
 */
#include "mail/imap_transport.hpp"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "mail/certificate_refusal.hpp"
#include "mail/client_limits.hpp"
#include "mail/imap_error.hpp"

namespace korvanta {

namespace {

// How often a wait for the server looks at the stop request.
constexpr auto kStopCheckInterval = std::chrono::milliseconds(100);
constexpr std::string_view kTimedOutText = "operation timed out";

std::string system_text(int err) { return fmt::format("{} (os error {})", std::strerror(err), err); }

bool would_block(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

// Writes to a peer that has gone must fail with EPIPE, not end the program.
void ignore_sigpipe() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

enum class Readiness { Ready, TimedOut, Stopped };

// Polls in short slices until the socket is ready for `events`, the time is up or the stop is
// requested. A socket error counts as ready: the next call on the socket reports it.
Readiness poll_until(int fd, short events, std::chrono::steady_clock::time_point until, const StopToken& stop) {
  using namespace std::chrono;
  for (;;) {
    // The stop is looked at before the clock and the socket, so it wins even when data is ready or
    // the time is already up.
    if (stop_requested(stop)) return Readiness::Stopped;
    auto now = steady_clock::now();
    if (now >= until) return Readiness::TimedOut;
    auto slice = std::min<steady_clock::duration>(until - now, kStopCheckInterval);
    pollfd p{fd, events, 0};
    // Rounded up, because a remainder of 0.4 ms cut to 0 would make poll return at once and the
    // loop spin until the time is up.
    int n = ::poll(&p, 1, static_cast<int>(ceil<milliseconds>(slice).count()));
    // An empty slice (0) or an interrupted poll goes round again; the end time is absolute, so
    // neither lengthens the wait.
    if (n > 0 || (n < 0 && errno != EINTR)) return Readiness::Ready;
  }
}

// Success is told by an empty text, which connect_with_timeout tests; every failure must therefore
// carry some text.
ConnectFailure connect_one(int fd, const addrinfo* ai, std::chrono::seconds timeout, const StopToken& stop) {
  int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
  int err = rc == 0 ? 0 : errno;
  // A non-blocking connect normally reports EINPROGRESS and finishes in the background; a result
  // known at once skips the wait.
  if (rc != 0 && err == EINPROGRESS) {
    switch (poll_until(fd, POLLOUT, std::chrono::steady_clock::now() + timeout, stop)) {
      case Readiness::TimedOut:
        return {ConnectFailure::Kind::TimedOut, "connection timed out"};
      case Readiness::Stopped:
        return {ConnectFailure::Kind::Other, std::string(kStoppedText)};
      case Readiness::Ready:
        break;
    }
    // Writable only means that the attempt is over. SO_ERROR holds its outcome and overwrites the
    // EINPROGRESS in err, with 0 for a connection made.
    socklen_t len = sizeof err;
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
  }
  if (err == 0) return {ConnectFailure::Kind::Other, ""};
  if (err == ECONNREFUSED) return {ConnectFailure::Kind::Refused, system_text(err)};
  // The system may give up before our own timeout does; both are told as the same kind.
  if (err == ETIMEDOUT) return {ConnectFailure::Kind::TimedOut, system_text(err)};
  return {ConnectFailure::Kind::Other, system_text(err)};
}

void set_no_delay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // a failure to set it is ignored
}

// Empties the thread's OpenSSL error queue, oldest first, joined by "; ". A second call finds
// nothing, so a caller has to keep the text; an empty queue gives an empty string.
std::string openssl_errors() {
  std::string text;
  while (unsigned long e = ERR_get_error()) {
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    if (!text.empty()) text += "; ";
    text += buf;
  }
  return text;
}

// The text of a failed TLS call: the queued OpenSSL errors, the certificate verdict, or errno.
std::string tls_failure_text(SSL* ssl, int ret) {
  // Asked before openssl_errors, since SSL_get_error looks at the error queue that the latter
  // empties.
  int err = SSL_get_error(ssl, ret);
  long verdict = SSL_get_verify_result(ssl);
  std::string queued = openssl_errors();
  // The verify mode is tested too, because OpenSSL can record a bad verdict even when the check is
  // skipped, and that verdict is then not why the call failed.
  if ((SSL_get_verify_mode(ssl) & SSL_VERIFY_PEER) && verdict != X509_V_OK) {
    std::string text = X509_verify_cert_error_string(verdict);
    return queued.empty() ? text : queued + ": " + text;
  }
  if (!queued.empty()) return queued;
  if (err == SSL_ERROR_SYSCALL) return errno != 0 ? system_text(errno) : "unexpected end of file";
  if (err == SSL_ERROR_ZERO_RETURN) return "connection closed by the peer";
  return fmt::format("TLS error {}", err);
}

// The failure of a handshake: a certificate the check refused carries its cause.
[[noreturn]] void throw_handshake_failure(SSL* ssl, int ret) {
  long verdict = SSL_get_verify_result(ssl);
  std::string text = tls_failure_text(ssl, ret);
  if ((SSL_get_verify_mode(ssl) & SSL_VERIFY_PEER) && verdict != X509_V_OK)
    throw CertificateRefused(certificate_cause(verdict), text);
  throw ImapFailure(ImapErrorKind::TlsHandshake, text);
}

// Waits for what OpenSSL asked for; false for any other failure of the call.
bool wait_for_tls(const Socket& socket, int ssl_error, const Deadline& deadline) {
  // OpenSSL may want either direction whatever the call was: a read can need to write first. True
  // means that the same call is to be repeated; a time-out or stop leaves as the exception of
  // Socket::wait.
  if (ssl_error == SSL_ERROR_WANT_READ) {
    socket.wait(POLLIN, deadline);
    return true;
  }
  if (ssl_error == SSL_ERROR_WANT_WRITE) {
    socket.wait(POLLOUT, deadline);
    return true;
  }
  return false;
}

// Owns the socket and the SSL object. The destructor body frees the SSL object before the socket
// member goes, so the descriptor outlives its user.
class TlsStream : public ByteStream {
 public:
  TlsStream(std::unique_ptr<Socket> socket, SSL* ssl) : socket_(std::move(socket)), ssl_(ssl) {}
  ~TlsStream() override { SSL_free(ssl_); }

  std::size_t read_some(char* buffer, std::size_t size, const Deadline& deadline) override {
    // Without this a server that keeps data ready would never let the stop be noticed, as no wait
    // would take place.
    socket_->check_stop();
    for (;;) {
      // Leftover errors in the queue would make SSL_get_error misjudge this call, and a stale
      // errno would spoil the end-of-stream test below.
      ERR_clear_error();
      errno = 0;
      std::size_t got = 0;
      if (SSL_read_ex(ssl_, buffer, size, &got) == 1) {
        socket_->acknowledge_now();
        return got;
      }
      int err = SSL_get_error(ssl_, 0);
      if (wait_for_tls(*socket_, err, deadline)) continue;
      if (err == SSL_ERROR_ZERO_RETURN) return 0;
      // A stream that ends with neither a system error nor a queued one counts as its end, like a
      // closing notice of the peer.
      if (err == SSL_ERROR_SYSCALL && errno == 0 && ERR_peek_error() == 0) return 0;
      throw ImapFailure(ImapErrorKind::Tls, tls_failure_text(ssl_, 0));
    }
  }

  void write_all(std::string_view bytes) override {
    while (!bytes.empty()) {
      ERR_clear_error();
      errno = 0;
      std::size_t done = 0;
      if (SSL_write_ex(ssl_, bytes.data(), bytes.size(), &done) == 1) {
        bytes.remove_prefix(done);
        continue;
      }
      // The loop then repeats the write with the same bytes, as OpenSSL demands of a retry; they
      // advance only after a success.
      if (!wait_for_tls(*socket_, SSL_get_error(ssl_, 0), Deadline{}))
        throw ImapFailure(ImapErrorKind::Tls, tls_failure_text(ssl_, 0));
    }
  }

 private:
  std::unique_ptr<Socket> socket_;
  SSL* ssl_;
};

}  // namespace

// Linux drops the quick-acknowledge mode again by itself, so the streams ask for it after each
// successful read.
void Socket::acknowledge_now() const {
#ifdef TCP_QUICKACK
  int one = 1;
  setsockopt(fd(), IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);  // a failure to set it is ignored
#endif
}

void Socket::check_stop() const {
  if (stop_requested(stop_)) throw ImapFailure(ImapErrorKind::Stopped, std::string(kStoppedText));
}

void Socket::wait(short events, const Deadline& deadline) const {
  // The idle limit starts anew with each wait, while the deadline is a fixed point shared by all
  // waits it is passed to.
  auto idle_end = std::chrono::steady_clock::now() + idle_timeout_;
  switch (poll_until(fd_.get(), events, std::min(idle_end, deadline.end), stop_)) {
    case Readiness::Ready:
      return;
    case Readiness::Stopped:
      throw ImapFailure(ImapErrorKind::Stopped, std::string(kStoppedText));
    case Readiness::TimedOut:
      break;
  }
  // Whichever limit came first names the failure. With an idle limit of 60 s, a deadline 10 s away
  // ends in too_slow, one 90 s away in the idle time-out; on a tie the deadline is named.
  if (deadline.end <= idle_end) throw too_slow(deadline.allowed);
  throw ImapFailure(ImapErrorKind::Io, std::string(kTimedOutText));
}

// Tries the resolved addresses in order and returns the first that connects. The connect timeout
// holds for each address: with 20 s and two silent addresses the attempt can take 40 s. If none
// connects, the failure of the last one tried is returned.
ConnectResult connect_with_timeout(const std::string& host, std::uint16_t port, std::chrono::seconds connect_timeout,
                                   std::chrono::seconds idle_timeout, const StopToken& stop) {
  ignore_sigpipe();
  if (host.empty()) return {nullptr, {ConnectFailure::Kind::Other, "invalid socket address"}};
  addrinfo hints{};
  // Both IPv4 and IPv6 addresses are wanted.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  std::string service = std::to_string(port);
  int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
  if (rc != 0) {
    // For EAI_SYSTEM the real reason is in errno; the other codes have their own texts.
    std::string text = rc == EAI_SYSTEM ? system_text(errno) : gai_strerror(rc);
    return {nullptr, {ConnectFailure::Kind::Other, text}};
  }
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> guard(list, freeaddrinfo);
  if (!list) return {nullptr, {ConnectFailure::Kind::Other, fmt::format("DNS lookup failed for {}:{}", host, port)}};
  ConnectFailure last{ConnectFailure::Kind::Other, ""};
  for (const addrinfo* ai = list; ai; ai = ai->ai_next) {
    // Non-blocking from the start: connect_one and both streams rely on calls that return instead
    // of hanging, so that the stop and the limits are seen.
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) {
      last = {ConnectFailure::Kind::Other, system_text(errno)};
      continue;
    }
    auto socket = std::make_unique<Socket>(OwnedFd(fd), stop, idle_timeout);
    last = connect_one(fd, ai, connect_timeout, stop);
    if (last.text.empty()) {
      set_no_delay(fd);
      return {std::move(socket), {}};
    }
  }
  return {nullptr, last};
}

// Returns as soon as some bytes are there, perhaps fewer than size; 0 means that the peer closed
// the connection.
std::size_t PlainStream::read_some(char* buffer, std::size_t size, const Deadline& deadline) {
  socket_->check_stop();
  for (;;) {
    ssize_t n = ::recv(socket_->fd(), buffer, size, 0);
    if (n > 0) socket_->acknowledge_now();
    if (n >= 0) return static_cast<std::size_t>(n);
    if (would_block(errno))
      socket_->wait(POLLIN, deadline);
    else if (errno != EINTR)
      throw ImapFailure(ImapErrorKind::Io, system_text(errno));
  }
}

void PlainStream::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::send(socket_->fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n >= 0) {
      // send may take only part of the bytes; the rest goes in the next round.
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (would_block(errno)) {
      socket_->wait(POLLOUT, Deadline{});
    } else if (errno != EINTR) {
      throw ImapFailure(ImapErrorKind::Io, system_text(errno));
    }
  }
}

TlsConnector::TlsConnector(CertCheck check) : skip_cert_check_(check == CertCheck::Skipped) {
  // OpenSSL writes to the socket itself, without the MSG_NOSIGNAL that PlainStream passes, so the
  // signal has to be ignored for the whole process.
  ignore_sigpipe();
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  if (!ctx) throw std::runtime_error(openssl_errors());
  ctx_ = ctx;
  bool ok = SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) == 1 &&
            SSL_CTX_set_max_proto_version(ctx, TLS1_3_VERSION) == 1;
  // A peer that drops the connection without a TLS closing notice is then reported as an ordinary
  // end of stream, for which read_some returns 0.
  SSL_CTX_set_options(ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);
  if (ok && !skip_cert_check_) {
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    ok = SSL_CTX_set_default_verify_paths(ctx) == 1;
  }
  if (!ok) {
    // The destructor does not run for a constructor that throws, so the context is freed here.
    std::string text = openssl_errors();
    SSL_CTX_free(ctx);
    throw std::runtime_error(text);
  }
}

TlsConnector::~TlsConnector() { SSL_CTX_free(static_cast<SSL_CTX*>(ctx_)); }

std::unique_ptr<ByteStream> TlsConnector::connect(std::unique_ptr<Socket> socket, const std::string& host,
                                                  const Deadline& deadline) const {
  ERR_clear_error();
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
  if (!ssl) throw ImapFailure(ImapErrorKind::TlsHandshake, openssl_errors());
  // Taken before the move: the stream takes over the pointer, but the Socket itself stays where it
  // is, so the reference holds as long as the stream lives.
  const Socket& waits = *socket;
  // Made before the handshake so that an exception from here on frees the SSL object and the
  // socket with it.
  auto stream = std::make_unique<TlsStream>(std::move(socket), ssl);
  SSL_set_fd(ssl, waits.fd());
  in6_addr ip6;
  in_addr ip4;
  bool is_ip = inet_pton(AF_INET, host.c_str(), &ip4) == 1 || inet_pton(AF_INET6, host.c_str(), &ip6) == 1;
  // The server name extension carries host names only, not IP literals; the certificate check
  // below likewise matches an IP literal as an address, not as a name.
  if (!is_ip) SSL_set_tlsext_host_name(ssl, host.c_str());
  if (!skip_cert_check_) {
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (is_ip)
      X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
    else
      X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
  }
  // The handshake takes several rounds on a non-blocking socket; the one deadline spans them all.
  for (;;) {
    ERR_clear_error();
    errno = 0;
    int ret = SSL_connect(ssl);
    if (ret == 1) return stream;
    if (!wait_for_tls(waits, SSL_get_error(ssl, ret), deadline)) throw_handshake_failure(ssl, ret);
  }
}

}  // namespace korvanta
